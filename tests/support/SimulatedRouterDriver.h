// What the router-run fixtures share, whether they drive the driver through
// a fake view or through the window: a driver made ready for the simulated
// router on 127.0.0.1, whose restart wait moves the router's clock instead
// of sleeping, and the program's files cleared around each test.
#pragma once

#include "driver/ProgramFiles.h"
#include "driver/SettingsBackups.h"
#include "driver/utNorvoFirmwareUpgrader.h"
#include "resources/ProductProfile.h"
#include "tools/router-sim/lib/RouterSim.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace testsupport {

// The run lock of this test process, in a folder of its own: test programs
// running side by side never wait for each other's lock, nor for the lock of
// a real run of the program on this PC.
inline void UsePrivateRunLock(TNorvoFirmwareUpgrader& driver)
{
    static const QTemporaryDir folder;
    driver.Life().SetTakeRunLock([] { return TakeRunLockAt(folder.filePath(QStringLiteral("run.lock"))); });
}

// The placeholder image allowed (the simulated router only), every pause
// recorded in waits and then passed to the router's clock after onWait, and
// bounds that are only a safety net: loopback answers come at once.
inline void ReadyForSimulatedRouter(TNorvoFirmwareUpgrader& driver, RouterSim& router, std::vector<int>& waits,
                                    const std::function<void()>& onWait)
{
    driver.Firmware().AllowPlaceholder = true;
    UsePrivateRunLock(driver);
    driver.SetWait([&router, &waits, &onWait](int ms) {
        waits.push_back(ms);
        if (onWait)
            onWait();
        router.AdvanceTime(ms);
    });
    for (TIdLimits* limits :
         {&driver.Limits().SmallPage, &driver.Limits().SettingsTransfer, &driver.Limits().FirmwareUpload}) {
        limits->ConnectMs = 5000;
        limits->StallMs = 10000;
    }
    driver.Limits().FirmwareUpload.AfterSendMs = 10000;
}

// The files the driver keeps beside the program (the test binary here) and
// the backup record: gone before a test and after it.
struct TProgramFolderFiles {
    QString SettingsFile = BesideProgram(ProductProfile::SettingsFileName);
    QString FirmwareFile = BesideProgram(ProductProfile::FirmwareFileName);

    static QString BesideProgram(const char* name)
    {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(name);
    }
    void Clear() const
    {
        QFile::remove(SettingsFile);
        QFile::remove(FirmwareFile);
        TSettingsBackups().ForgetAll();
    }
};

}  // namespace testsupport
