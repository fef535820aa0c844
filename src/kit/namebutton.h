#pragma once

#include <QPushButton>

// Push button that shows a name a user typed (a routing or quick strip
// name): its font follows the rule for names (fontForName, fittedfont.h),
// and a name too long even for that is drawn elided on the right. text()
// stays the whole name.
class NameButton : public QPushButton
{
    Q_OBJECT
public:
    explicit NameButton(QWidget *parent = nullptr);

    // The text as drawn: the name, elided where it does not fit.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
