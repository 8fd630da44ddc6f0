#pragma once
// The home a timed start finds: options that show no notices at start (as a user's second start
// does) and the name days a first start finds in the shared folder.
#include "app/OPV_Main.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "dialogs/editor/OPV_Willkommen.h"
#include "output/ProgUpdate.h"

#include <QDialog>
#include <QRadioButton>

#include <QDir>
#include <QFile>
#include <QString>

inline void StartVorbereiten()
{
    opv::OeffneOptionen(opv::OptionsFileName());
    opv::Optionen().WarnKeinDrucker = false;
    // The data folder a first start made.
    opv::Optionen().RootPath = opv::DefaultRootPath();
    for (const char *ordner : {"Daten", "Layouts"})
        QDir().mkpath(opv::Optionen().RootPath + QString::fromLatin1(ordner));
    opv::SpeichereOptionen();
    opv::SpeichereRootPath();
    opv::SpeichereNewFunc(4);
    // The user chose no search for program updates when asked at the first start: a timed start
    // neither asks nor waits for the maker's server.
    opv::ReadUpdateSettings();
    opv::UpdateSettings().Intervall = 4;
    opv::WriteUpdateSettings();
    opv::SchliesseOptionen();
    QDir().mkpath(opv::SharedFolder());
    QFile::copy(QStringLiteral(OPV_RESOURCES_DIR "/shared/Namenstage.pvd4"),
                opv::SharedFolder() + QStringLiteral("Namenstage.pvd4"));
}

// A timed start takes the start window's new layout at once, and the layout dialog that "&Neu ..."
// opens then is cancelled: the start's new document stays, as before the start window came.
inline void BeantworteStartfenster()
{
    opv::TFrmWillkommen::ShowModalHook = [](opv::TFrmWillkommen &Fenster) {
        Fenster.RBNewLayout->setChecked(true);
        return int(QDialog::Accepted);
    };
    opv::TFrmMain::SetLayoutDialog([](QWidget *, opv::TLayoutKalender *, bool, bool &,
                                      const std::function<void()> &) { return false; });
}
