#pragma once

#include <QObject>
#include <QString>

// The client of the maker's web service: asks for the latest software and
// firmware versions and for general notices, and reports each positive answer
// by a signal. Lives in the GUI thread.
//
// First version: start() only logs; no request is made and nothing is
// emitted yet.
class APIManager : public QObject
{
    Q_OBJECT
public:
    explicit APIManager(QObject *parent = nullptr);
    ~APIManager() override;

public slots:
    // Starts one round of the three requests.
    void start();

signals:
    void newSoftwareAvailable(QString version);
    void newFirmwareAvailable(QString version);
    void newMessageAvailable(int id, QString message);
};
