#pragma once

#include <QString>

class QIODevice;

// One command of the ORBIK unit protocol. A frame is the command text
// followed by LF CR; the unit answers every frame with one reply, and every
// command is followed by "CL", which clears the unit's status word.
// Commands are built in the thread that queues them and executed, then
// deleted, by the unit's communicator thread.
class Command
{
public:
    // How the communicator reads the reply (cmdType()).
    enum Type {
        StatusOnly = 0,
        FirmwareVersion = 1,
        FanControl = 2,
        SleepingState = 3,
        AdcValue = 4
    };

    static constexpr int ReplyTimeoutMs = 2500;

    explicit Command(const QString &serialNumber);
    virtual ~Command();

    // The command's exchange, then "CL"; true only when both were answered.
    // A command whose own exchange failed sends no "CL".
    virtual bool exec(QIODevice *device);
    virtual QString commandString() const = 0;

    // One exchange: input left from earlier exchanges dropped, frame out,
    // one reply line (up to its line end, however many reads that takes)
    // in within the reply time-out (setReplyTimeout). On failure *reply is
    // left as it was.
    bool sendCommand(QIODevice *device, const QString &text, QString *reply);
    bool clearStatusWord(QIODevice *device);

    QString response() const;
    QString serialNumber() const;
    int cmdType() const;

    // Caps every wait of this command's exchanges (ReplyTimeoutMs unless
    // set; at least 1 ms).
    void setReplyTimeout(int ms);

protected:
    int m_cmdType = StatusOnly;
    QString m_response;
    QString m_serialNumber;
    int m_replyTimeoutMs = ReplyTimeoutMs;
};

class CommandLO : public Command
{
public:
    explicit CommandLO(const QString &serialNumber);
    QString commandString() const override;
};

class CommandGZ : public Command
{
public:
    explicit CommandGZ(const QString &serialNumber);
    QString commandString() const override;
};

class CommandSF : public Command
{
public:
    explicit CommandSF(const QString &serialNumber);
    QString commandString() const override;
};

class CommandSR : public Command
{
public:
    CommandSR(int outId, int inId, bool enable, const QString &serialNumber);
    QString commandString() const override;

private:
    int m_out;
    int m_in;
    bool m_enable;
};

class CommandSI : public Command
{
public:
    CommandSI(bool on, const QString &serialNumber);
    QString commandString() const override;

private:
    bool m_on;
};

class CommandSO : public Command
{
public:
    CommandSO(bool on, const QString &serialNumber);
    QString commandString() const override;

private:
    bool m_on;
};

class CommandEP : public Command
{
public:
    CommandEP(bool on, const QString &serialNumber);
    QString commandString() const override;

private:
    bool m_on;
};

class CommandSP : public Command
{
public:
    CommandSP(int channel, bool on, const QString &serialNumber);
    QString commandString() const override;

private:
    int m_channel;
    bool m_on;
};

class CommandSL : public Command
{
public:
    explicit CommandSL(const QString &serialNumber);
    QString commandString() const override;
};

class CommandWA : public Command
{
public:
    explicit CommandWA(const QString &serialNumber);
    QString commandString() const override;
};

class CommandST : public Command
{
public:
    CommandST(int seconds, const QString &serialNumber);
    QString commandString() const override;

private:
    int m_seconds;
};

class CommandGV : public Command
{
public:
    explicit CommandGV(const QString &serialNumber);
    QString commandString() const override;
};

// The only command that takes the serial number first.
class CommandSC : public Command
{
public:
    CommandSC(const QString &serialNumber, double v1, double v2, double v3, double v4);
    QString commandString() const override;

private:
    double m_v1;
    double m_v2;
    double m_v3;
    double m_v4;
};

class CommandGB : public Command
{
public:
    CommandGB(int channel, const QString &serialNumber);
    QString commandString() const override;
    int getID() const;

private:
    int m_channel;
};
