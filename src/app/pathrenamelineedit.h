#pragma once

#include <QLineEdit>

class QFocusEvent;

// The name editor of a path header. Losing the focus only emits
// focusOutEvent(): the signal takes the place of the line edit's own
// focus-out handling (which would also emit editingFinished), so the main
// window ends name editing once, from either signal.
class pathRenameLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit pathRenameLineEdit(QWidget *parent = nullptr);

signals:
    // Same signature as QWidget's virtual handler, which it overrides: moc
    // generates the body that emits the signal.
    void focusOutEvent(QFocusEvent *event) override;
};
