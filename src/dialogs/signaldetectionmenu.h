#pragma once

#include <QDialog>
#include <QVector>

class QCheckBox;
class QLabel;

// AUDIO DETECTION MENU: eight indicators that light while the matching
// level meter of the unit under test reports a signal. The main window
// connects the dispatcher's meter values to vuMeterValues() while it runs.
//
// First version: the indicators and the meter values; choosing a unit and a
// block of inputs (and routing them to the meters) comes later.
class SignalDetectionMenu : public QDialog
{
    Q_OBJECT
public:
    explicit SignalDetectionMenu(QWidget *parent = nullptr);
    ~SignalDetectionMenu() override;

    // The meter channel each indicator shows, in indicator order.
    static const int meterChannels[8];

public slots:
    // Lights the indicator of a known meter channel when vu reaches 0.01,
    // darkens it otherwise (also for a value that is not a number); other
    // channels are ignored.
    void vuMeterValues(double vu, int channel);
    void reject() override;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    QVector<QLabel *> channelLabels;
    QVector<QCheckBox *> indicators;
};
