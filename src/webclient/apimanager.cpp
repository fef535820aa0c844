#include "webclient/apimanager.h"

#include <QDebug>

APIManager::APIManager(QObject *parent) : QObject(parent) {}

APIManager::~APIManager() = default;

void APIManager::start()
{
    qDebug() << "APIManager: web service requests are not made yet";
}
