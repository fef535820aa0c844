/*
 * Implements the UnitVN record's helpers. resetChannels rebuilds the six per-channel stores for
 * channelCount. The two gain accessors turn device steps into dB. Three static helpers turn device
 * or user text into a firmware number, a serial-number check and text that fits on one command
 * line.
 */
#include "expander/unitvn.h"

UnitVN::UnitVN() = default;

// The port belongs to the expander link, which closes and releases it.
UnitVN::~UnitVN() = default;

void UnitVN::resetChannels()
{
    // A negative channelCount gives empty stores instead of a failing loop.
    const int count = qMax(0, channelCount);
    channelNames.clear();
    phantomPower.clear();
    terminators.clear();
    signalTypes.clear();
    for (int i = 0; i < count; ++i) {
        channelNames.append(QString());
        phantomPower.append(false);
        terminators.append(false);
        signalTypes.append(0);
    }
    // Atomics cannot be copied or moved: build the vectors anew.
    currentGains = std::vector<std::atomic<int>>(size_t(count));
    targetGains = std::vector<std::atomic<int>>(size_t(count));
    // The explicit stores give every freshly built atomic a definite 0 step, whatever its default
    // construction leaves.
    for (int i = 0; i < count; ++i) {
        currentGains[size_t(i)] = 0;
        targetGains[size_t(i)] = 0;
    }
}

int UnitVN::maxGainStep() const
{
    // Integer division: with the default 3 dB step this is 60 / 3 = 20 steps. A step of 0 or less
    // yields 0 instead of dividing by zero.
    return gainStepDb > 0 ? MaxGainDb / gainStepDb : 0;
}

int UnitVN::targetGainDb(int channelNumber) const
{
    // channelNumber is 1 based: channel 3 reads index 2, and a target of 10 steps at 3 dB returns
    // 30.
    if (channelNumber < 1 || size_t(channelNumber) > targetGains.size())
        return 0;
    return targetGains[size_t(channelNumber - 1)].load() * gainStepDb;
}

int UnitVN::firmwareNumberOf(const QString &firmware)
{
    QString digits = firmware;
    // The removals are case-sensitive, so an upper-case letter is left in and makes toInt fail.
    digits.remove(QLatin1Char('.')).remove(QLatin1Char('a')).remove(QLatin1Char('b'));
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    return ok ? number : 0;
}

bool UnitVN::isValidSerialNumber(const QString &serialNumber)
{
    if (serialNumber.isEmpty() || serialNumber.size() > MaxSerialLength)
        return false;
    for (const QChar c : serialNumber) {
        // Comparing UTF-16 code units with ASCII ranges keeps accented and other non-ASCII letters
        // out.
        const ushort u = c.unicode();
        const bool ok = (u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')
            || u == '.' || u == '_' || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

QString UnitVN::commandText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text) {
        // Cc covers CR, LF, tab and the other C0/C1 controls; the separators
        // U+2028/U+2029 break lines too.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            continue;
        clean.append(c);
    }
    return clean;
}
