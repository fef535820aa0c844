#pragma once

#include <QDialog>
#include <QVector>

class QComboBox;

// QUICKSTRIP SELECTION: assigns a stored routing to each of the three
// quick-strip buttons. SAVE writes the group "quick strip" (keys "1" to "3")
// and ends exec() with 1; closing stores nothing and ends it with 0.
//
// First version: one plain drop-down box per slot.
class quickStripSetupMenu : public QDialog
{
    Q_OBJECT
public:
    explicit quickStripSetupMenu(QWidget *parent = nullptr);
    ~quickStripSetupMenu() override;

public slots:
    void accept() override;
    void reject() override;

protected:
    void focusInEvent(QFocusEvent *event) override;

private slots:
    void saveSlots();

private:
    static QStringList routingNames();

    QVector<QComboBox *> slotButtons;
};
