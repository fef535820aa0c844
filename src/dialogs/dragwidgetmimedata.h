#pragma once

#include <QMimeData>
#include <QString>

class DragWidget;

// The data of a unit-row drag in the multi-unit setup: the widget the drag
// started from. The pointer means something only inside this program.
class DragWidgetMimeData : public QMimeData
{
    Q_OBJECT
public:
    DragWidgetMimeData();
    ~DragWidgetMimeData() override;

    static QString mimeType();

    // Stores the source and an empty byte array under mimeType().
    void setSourceWidget(DragWidget *source);
    DragWidget *sourceWidget() const { return source; }

private:
    DragWidget *source = nullptr;
};
