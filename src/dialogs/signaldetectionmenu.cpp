#include "dialogs/signaldetectionmenu.h"

#include "dialogs/dialoghelpers.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/scaledsize.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

const int SignalDetectionMenu::meterChannels[8] = {75, 76, 89, 90, 103, 104, 117, 118};

SignalDetectionMenu::SignalDetectionMenu(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    setFont(FontContainer::Instance()->fonts[17]);
    setStyleSheet(QStringLiteral("QDialog {background-color: rgba(49,52,54,230);} QLabel {color: #c5c5c5;}"));
    setMinimumWidth(scaledSize(350));

    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    QPushButton *closeButton = makeCloseButton(this);
    auto *title = new QLabel(tr("AUDIO DETECTION MENU"), this);
    title->setAlignment(Qt::AlignCenter);
    header->addWidget(closeButton);
    header->addWidget(title, 1);
    layout->addLayout(header);

    auto *grid = new QGridLayout;
    const int side = scaledSize(24);
    for (int i = 0; i < 8; ++i) {
        auto *label = new QLabel(QString::number(i + 1), this);
        label->setAlignment(Qt::AlignCenter);
        auto *indicator = new QCheckBox(this);
        indicator->setEnabled(false);
        indicator->setStyleSheet(QStringLiteral("QCheckBox::indicator {width: %1px; height: %1px;}"
                                                "QCheckBox::indicator:unchecked {image: url(:/images/DETECT_Icon_Off.png);}"
                                                "QCheckBox::indicator:checked {image: url(:/images/DETECT_Icon_On.png);}")
                                     .arg(side));
        grid->addWidget(label, 0, i, Qt::AlignCenter);
        grid->addWidget(indicator, 1, i, Qt::AlignCenter);
        channelLabels.append(label);
        indicators.append(indicator);
    }
    layout->addLayout(grid);

    connect(closeButton, &QPushButton::clicked, this, &SignalDetectionMenu::reject);
}

SignalDetectionMenu::~SignalDetectionMenu() = default;

void SignalDetectionMenu::vuMeterValues(double vu, int channel)
{
    for (int i = 0; i < 8; ++i) {
        if (meterChannels[i] == channel) {
            // NaN fails the comparison and darkens the indicator.
            indicators.at(i)->setChecked(vu >= 0.01);
            return;
        }
    }
}

void SignalDetectionMenu::reject()
{
    removeMainWindowBackmask();
    QDialog::reject();
}

void SignalDetectionMenu::focusInEvent(QFocusEvent *event)
{
    setMainWindowBackmask();
    QDialog::focusInEvent(event);
}
