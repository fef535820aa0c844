#include "kit/mylistwidget.h"

#include <QFontMetrics>
#include <QIcon>
#include <QSettings>

namespace {
// The default routing's name; empty or missing means none.
const QString kDefaultKey = QStringLiteral("Globals/DefaultRouting");

QString storedDefault()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Tarsel Audio"), QStringLiteral("TarselOrbik"));
    return settings.value(kDefaultKey, QString()).toString();
}

void storeDefault(const QString &name)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                       QStringLiteral("Tarsel Audio"), QStringLiteral("TarselOrbik"));
    settings.setValue(kDefaultKey, name);
}
} // namespace

MyListWidget::MyListWidget(QWidget *parent) : QListWidget(parent) {}

void MyListWidget::addCheckToItem(QListWidgetItem *item)
{
    if (!item)
        return;
    item->setIcon(QIcon(QStringLiteral(":/images/check_mark.png")));
    item->setToolTip(QStringLiteral("Default routing"));
    // Half a text line high, whatever the item's font.
    const int h = QFontMetrics(item->font()).height();
    setIconSize(QSize(h / 2, h / 2));

    const QString name = storedDefault();
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *row = this->item(i);
        if (row != item && row->text() == name)
            removeCheckFromItem(row);
    }
}

void MyListWidget::removeCheckFromItem(QListWidgetItem *item)
{
    if (!item)
        return;
    item->setIcon(QIcon());
    item->setToolTip(QString());
}

void MyListWidget::setDefault(QListWidgetItem *item)
{
    if (!item)
        return;
    if (item->text() == storedDefault()) {
        removeCheckFromItem(item);
        storeDefault(QString());
    } else {
        addCheckToItem(item);
        storeDefault(item->text());
    }
}

void MyListWidget::mousePressEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
}
