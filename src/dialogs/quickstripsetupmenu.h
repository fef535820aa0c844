#pragma once

#include <QDialog>
#include <QStringList>
#include <QVector>

class QListWidgetItem;
class QPushButton;

// QUICKSTRIP SELECTION: assigns a stored routing to each of the three
// quick-strip buttons. Each slot is a button that opens a list of the
// routings in the routings folder (only there), "UNASSIGNED" first. SAVE
// writes the group "quick strip" (keys "1" to "3": the routing name, or the
// translated "UNASSIGNED") and ends exec() with 1; the close button and
// Escape store nothing and end it with 0. A stored name whose file has gone
// still shows and is saved back unless another is picked. Names are shown
// literally ("&" is not a shortcut marker).
class quickStripSetupMenu : public QDialog
{
    Q_OBJECT
public:
    explicit quickStripSetupMenu(QWidget *parent = nullptr);
    ~quickStripSetupMenu() override;

    // The routing name slot n (1 to 3) holds now.
    QString slotText(int n) const { return slotNames.value(n - 1); }

    // Whether a stored slot text stands for no routing: "UNASSIGNED" as any
    // language the program offers wrote it, since a slot is stored in the
    // language it was saved under.
    static bool isUnassigned(const QString &text);
    // The text a slot stored as `text` shows now: an unassigned slot reads
    // "UNASSIGNED" in the current language; the store is left as it is.
    static QString shownText(const QString &text);

public slots:
    void accept() override;
    // Escape and the close button: the main window's dimming goes too.
    void reject() override;

protected:
    void focusInEvent(QFocusEvent *event) override;

private slots:
    void saveSlots();
    void closeWithFade();

private:
    static QStringList routingNames();
    void showSlotList(int slot);
    void onRoutingChosen(int slot, QListWidgetItem *item);
    void setSlotText(int slot, const QString &name);

    QVector<QPushButton *> slotButtons;
    QVector<QDialog *> slotPopups;
    QStringList slotNames;
    bool closing = false;
};
