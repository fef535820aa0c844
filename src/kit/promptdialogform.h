#pragma once

#include <QString>

class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class QWidget;

// The form of PromptDialog. Hand-written rather than generated: its layout
// is computed from the texts, the font table and the scale factor. (The file
// is not named ui_*.h, which the build's automatic form compiler would claim.)
class Ui_PromptDialog
{
public:
    QWidget *centralWidget = nullptr;
    QWidget *captionWidget = nullptr;
    QPushButton *closeButton = nullptr;
    QLabel *captionLabel = nullptr;
    QLabel *label = nullptr;
    QPushButton *noButton = nullptr;
    QPushButton *yesButton = nullptr;
    QCheckBox *checkBox = nullptr;

    // A null noText leaves the second button out.
    void setupUi(const QString &title, const QString &text, const QString &yesText,
                 const QString &noText, QDialog *dialog);
    // The window title and the check box caption; the caller's texts stay.
    void retranslateUi(QDialog *dialog);
};
