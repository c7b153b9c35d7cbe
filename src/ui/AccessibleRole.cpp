/*
 * Keeps the wanted role as a dynamic property on the widget; a factory, installed on the first
 * call, reads it back when Qt asks for that widget's accessible interface.
 */
#include "ui/AccessibleRole.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace {

const char *const RoleProperty = "tolvaneAccessibleRole";

QAccessibleInterface *withOwnRole(const QString &, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    const QVariant role = object->property(RoleProperty);
    // Null passes the object on to the other factories, so a widget without the property keeps its
    // usual interface.
    if (!role.isValid())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Role(role.toInt()));
}

} // namespace

void setAccessibleRole(QWidget *widget, QAccessible::Role role)
{
    // Factories installed later are asked first, so this one wins over Qt's own.
    static const bool installed = [] {
        QAccessible::installFactory(&withOwnRole);
        return true;
    }();
    (void)installed;
    widget->setProperty(RoleProperty, int(role));
}
