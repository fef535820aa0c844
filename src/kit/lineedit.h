#pragma once

#include <QLineEdit>

class QToolButton;

// Line edit with a clear button at its right end, shown only while there is
// text to clear.
class LineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineEdit(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void updateCloseButton(const QString &text);

private:
    QToolButton *clearButton;
};
