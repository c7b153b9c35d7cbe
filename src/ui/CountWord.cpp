/*
 * Splits the plural form for the box's value at %n and puts the halves on either side of the
 * number, once at the start and again on each change.
 */
#include "ui/CountWord.h"

#include <QLabel>
#include <QSpinBox>

void bindCountWord(QSpinBox *box, QLabel *label, const Translator &translate, const QString &singular,
                   const QString &plural)
{
    const auto update = [box, label, translate, singular, plural](int value) {
        const QString form = translate.pluralForm(singular, plural, value);
        const qsizetype at = form.indexOf(QStringLiteral("%n"));
        // A form without the number (one that serves a single count) is all label.
        const QString before = at < 0 ? QString() : form.left(at).trimmed();
        const QString after = (at < 0 ? form : form.mid(at + 2)).trimmed();
        box->setPrefix(before.isEmpty() ? QString() : before + u' ');
        label->setText(after);
    };
    // valueChanged comes only with a change, so the starting value needs its own call.
    update(box->value());
    QObject::connect(box, &QSpinBox::valueChanged, label, update);
}
