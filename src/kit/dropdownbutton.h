#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QPushButton>
#include <QString>

class QDialog;
class QListWidget;

// Push button that opens a frameless list of named choices below itself
// (above when there is no room below). Row 0 is always the default text with
// the value -1.
class dropDownButton : public QPushButton
{
    Q_OBJECT
public:
    using Item = QPair<QString, qint64>;

    explicit dropDownButton(QWidget *parent = nullptr);
    ~dropDownButton() override;

    void fillList(QList<Item> items);
    // One colour per item; a shorter list is padded with the default colour.
    void fillList(QList<Item> items, QList<QColor> colours);
    void setDefaultText(const QString &text);
    void selectItem(qint64 value);
    Item getSelectedItem() const { return selection; }
    QList<Item> getItems() const { return items; }

signals:
    void selectedItem(QPair<QString, qint64> item);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void openList();
    void chooseRow(int row);

    QColor selectedColour;
    QPushButton *arrowButton;
    // Owned by the button's parent; the pointer guards against that parent
    // going first.
    QPointer<QDialog> popup;
    QListWidget *listWidget;
    QList<Item> items;
    Item selection;
    QList<QColor> colours;
    QString defaultText;
};
