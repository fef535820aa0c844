#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Whether every text a screen shows reads whole: each text of `root` and of
// its children shown with it (labels, buttons, check boxes, list rows) fits
// the room its widget gives it in the widget's own font, and no two texts
// are drawn over each other. A label that elides on purpose (ElidedLabel)
// is measured as it draws itself; a label that wraps is measured word by
// word.
struct TextFit
{
    int seen = 0;            // texts looked at
    QStringList cut;         // "where: "text" needs N px, has M"
    QStringList overlapping; // "where "text" over where "text""

    void check(QWidget *root);
    bool whole() const { return cut.isEmpty() && overlapping.isEmpty(); }
    QString report() const;
};

// The widget's path of object names (class names where it has none).
QString widgetPath(const QWidget *widget);
