/*
 * Serves preset strings through the ClientIdentity interface, with public fields that a test can
 * overwrite to pose as another machine or user.
 */
#pragma once

#include "platform/ClientIdentity.h"

// Fixed identity values, so a test knows every field the check sends.
class FakeIdentity : public ClientIdentity {
public:
    QString computerName = QStringLiteral("DESK-7");
    QString userName = QStringLiteral("ayla");
    QString os = QStringLiteral("Testix 1 (Version 6.1, Build 0, 64-bit Edition)");
    QString locale = QStringLiteral("tr-TR");
    QString guid;

    // The getters read their fields at call time, so a change shows on the next call.
    QString ReadComputerName() const override { return computerName; }
    QString ReadUserName() const override { return userName; }
    QString OsDescription() const override { return os; }
    QString UserLocaleName() const override { return locale; }
    QString ReadMachineGuid() const override { return guid; }
};
