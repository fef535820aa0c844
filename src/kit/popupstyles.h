#pragma once

// Style sheets shared by the sub-window frame and the popups built on it.

// Fully transparent backdrop over the whole main window.
constexpr char POPUP_BACKDROP_STYLE[] = "background-color: rgba(5,9,24,0); border-radius: 20px;";

// Content area of a popup; %1 is the radius of its two lower corners.
constexpr char POPUP_BODY_STYLE[] =
    "border: none;border-radius: 0px; border-bottom-left-radius: %1px; "
    "border-bottom-right-radius: %1px;background-color: rgba(49,52,54,204);"
    "color: rgba(217,217,217,255);QPushButton {background-color: rgba(84,87,102,0);}";

// Outlined buttons of a popup; %1 is the corner radius.
constexpr char POPUP_OUTLINE_BUTTON_STYLE[] =
    "background-color: rgba(49,52,255,0); background:none; border-radius: %1px; "
    "border: 2px solid #505456; color: #505456;";
