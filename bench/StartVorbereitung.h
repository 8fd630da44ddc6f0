#pragma once
// The home a timed start finds: options that show no notices at start (as a user's second start
// does) and the name days a first start finds in the shared folder.
#include "base/Optionen.h"
#include "base/ProgIdentity.h"

#include <QDir>
#include <QFile>
#include <QString>

inline void StartVorbereiten()
{
    opv::OeffneOptionen(opv::OptionsFileName());
    opv::Optionen().WarnKeinDrucker = false;
    opv::SpeichereOptionen();
    opv::SpeichereNewFunc(4);
    opv::SchliesseOptionen();
    QDir().mkpath(opv::SharedFolder());
    QFile::copy(QStringLiteral(OPV_RESOURCES_DIR "/shared/Namenstage.pvd4"),
                opv::SharedFolder() + QStringLiteral("Namenstage.pvd4"));
}
