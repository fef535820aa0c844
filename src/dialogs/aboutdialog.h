#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;

// The About panel: the program version and a HARDWARE DETAILS button. The
// main window makes one at start and shows it as a splash and on demand.
class AboutDialog : public QWidget
{
    Q_OBJECT
public:
    explicit AboutDialog(QWidget *parent = nullptr);
    ~AboutDialog() override;

    // Shows "VERSION <appVersion>"; the firmware text is kept, not shown.
    void setVersion(const QString &appVersion, const QString &firmware);
    // Centres the panel on its parent, fades it in and gives it the focus.
    void showCentered();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    void closeWithFade();
    void showHardwareDetails();

private:
    void retranslate();

    QLabel *versionLabel;
    QPushButton *closeButton;
    QPushButton *detailsButton;
    QList<QLabel *> noteLabels;
    QString version;
    QString hardware;
    // Set while the hardware details open, so that the panel's closing
    // leaves the main window dimmed.
    bool keepBackmask = false;
};
