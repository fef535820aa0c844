#include "dialogs/quickstripsetupmenu.h"

#include "dialogs/dialoghelpers.h"
#include "kit/filefunctions.h"
#include "kit/fontcontainer.h"
#include "kit/globals.h"
#include "kit/scaledsize.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

quickStripSetupMenu::quickStripSetupMenu(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(FontContainer::Instance()->fonts[17]);
    setStyleSheet(QStringLiteral("QDialog {background-color: rgba(38,40,42,230);} QLabel {color: #c5c5c5;}"));
    setMinimumWidth(scaledSize(220));

    auto *layout = new QVBoxLayout(this);
    auto *header = new QHBoxLayout;
    QPushButton *closeButton = makeCloseButton(this);
    auto *title = new QLabel(tr("QUICKSTRIP SELECTION"), this);
    title->setAlignment(Qt::AlignCenter);
    auto *saveButton = new QPushButton(tr("SAVE"), this);
    saveButton->setObjectName(QStringLiteral("saveButton"));
    header->addWidget(closeButton);
    header->addWidget(title, 1);
    header->addWidget(saveButton);
    layout->addLayout(header);

    const QString unassigned = tr("UNASSIGNED");
    const QStringList names = routingNames();
    QSettings settings;
    settings.beginGroup(QStringLiteral("quick strip"));
    for (int n = 1; n <= 3; ++n) {
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(QString::number(n), this));
        auto *box = new QComboBox(this);
        box->setObjectName(QStringLiteral("slotButton%1").arg(n));
        box->addItem(unassigned);
        box->addItems(names);
        // A stored routing that no longer exists still shows, and is saved
        // again unless another one is picked.
        const QString stored = settings.value(QString::number(n), unassigned).toString();
        if (box->findText(stored) < 0)
            box->addItem(stored);
        box->setCurrentText(stored);
        row->addWidget(box, 1);
        layout->addLayout(row);
        slotButtons.append(box);
    }
    settings.endGroup();

    connect(closeButton, &QPushButton::clicked, this, &quickStripSetupMenu::reject);
    connect(saveButton, &QPushButton::clicked, this, &quickStripSetupMenu::saveSlots);
}

quickStripSetupMenu::~quickStripSetupMenu() = default;

QStringList quickStripSetupMenu::routingNames()
{
    QStringList names;
    const QDir folder(getStandardDirName(ROUTINGS.dir));
    const QFileInfoList files = folder.entryInfoList(QStringList{QStringLiteral("*.") + ROUTINGS.extension},
                                                     QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &file : files)
        names << file.completeBaseName();
    return names;
}

void quickStripSetupMenu::saveSlots()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("quick strip"));
    for (int n = 1; n <= slotButtons.size(); ++n)
        settings.setValue(QString::number(n), slotButtons.at(n - 1)->currentText());
    settings.endGroup();
    fadeOutWidget(this);
    removeMainWindowBackmask();
    accept();
}

void quickStripSetupMenu::accept()
{
    QDialog::accept();
}

void quickStripSetupMenu::reject()
{
    removeMainWindowBackmask();
    QDialog::reject();
}

void quickStripSetupMenu::focusInEvent(QFocusEvent *event)
{
    setMainWindowBackmask();
    QDialog::focusInEvent(event);
}
