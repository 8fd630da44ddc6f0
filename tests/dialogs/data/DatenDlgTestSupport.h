#pragma once
// What the tests of the data dialogs share: a data folder and a fixed "now" of their own, empty
// program-wide collections before and after, answers to the messages and file dialogs, and the
// controls found by object name.
#include "base/Clock.h"
#include "base/DateTime.h"
#include "calendar/CalendarTestSupport.h"
#include "calendar/OPV_Festtage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_PersZeitplan.h"
#include "calendar/OPV_Personen.h"
#include "calendar/OPV_ResBelegungen.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TerminArten.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calendar/OPV_Urlaub.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "dialogs/data/DatenDlgBausteine.h"
#include "document/EditorState.h"

#include <QApplication>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace opv::test {

// Empties every collection the data dialogs touch (and the groups but the standard one).
inline void LeereSammlungen()
{
    ETermine().Clear();
    ETermineImport().Clear();
    while (WTermine().Count() > 0)
        WTermine().DeleteInfo(WTermine().Items(0));
    while (ZTermine().Count() > 0)
        ZTermine().DeleteInfo(ZTermine().Items(0));
    PersZeitplaene().Clear();
    ResBelegungen().Clear();
    while (Personen().Count() > 0)
        Personen().DelPerson(Personen().Items(0));
    while (TerminArten().Count() > 0)
        TerminArten().DelInfo(TerminArten().Items(0));
    while (Ressourcen().Count() > 0)
        Ressourcen().DelInfo(Ressourcen().Items(0));
    while (TerminGruppen().Count() > 0)
        TerminGruppen().DelGruppe(TerminGruppen().Items(0));
    SetAktTerminGruppe(StandardGruppe());
}

// Today is Monday 15 June 2026, 10:00, for the life of the object.
class TJetzt
{
public:
    TJetzt()
    {
        TClock::SetSource([] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); });
    }
    ~TJetzt() { TClock::SetSource({}); }
    TJetzt(const TJetzt &) = delete;
    TJetzt &operator=(const TJetzt &) = delete;
};

// Answers every message the program shows with its first button, or the named ones in turn,
// and keeps the texts (lines joined by "\n").
class TMeldungen
{
public:
    TMeldungen()
    {
        FUhr.setInterval(5);
        QObject::connect(&FUhr, &QTimer::timeout, [this] {
            auto *fenster = qobject_cast<TExtDlgWindow *>(QApplication::activeModalWidget());
            if (!fenster || fenster == FZuletzt)
                return;
            FZuletzt = fenster;
            Texte.append(fenster->ShownText.trimmed());
            Titel.append(fenster->windowTitle());
            const QString knopf = Knoepfe.isEmpty() ? QStringLiteral("Btn1") : Knoepfe.takeFirst();
            QTimer::singleShot(0, fenster, [fenster, knopf] {
                if (auto *button = fenster->findChild<TImgButton *>(knopf))
                    button->click();
            });
        });
        FUhr.start();
    }
    QStringList Texte;
    QStringList Titel;
    // "Btn1" (Yes, OK), "Btn2" (No), ...
    QStringList Knoepfe;

private:
    QTimer FUhr;
    QPointer<TExtDlgWindow> FZuletzt;
};

// A data folder, a fixed "now", empty collections and no print package for a test's life.
class TDatenDlgUmgebung
{
public:
    TDatenDlgUmgebung()
    {
        LeereSammlungen();
        SetDruckdateiGeladen(false);
    }
    ~TDatenDlgUmgebung()
    {
        LeereSammlungen();
        SetDruckdateiGeladen(false);
        SetDateiWahl({});
        SetDatenDialogHook({});
    }
    TempDataFolder Ordner;
    TJetzt Jetzt;
};

template<class T> T *Kind(const QObject &Eltern, const char *Name)
{
    T *kind = Eltern.findChild<T *>(QString::fromLatin1(Name));
    EXPECT_NE(kind, nullptr) << Name;
    return kind;
}

// Runs Aktion on every data dialog as it comes up, the outermost first; a dialog that is still
// open when its action returns is closed by its own "Schließen" or discard.
inline void BeiDialog(std::function<void(QDialog *)> Aktion)
{
    SetDatenDialogHook([Aktion](QDialog *Dialog) { Aktion(Dialog); });
}

inline TDateTime Am(int Jahr, int Monat, int Tag, int Stunde = 0, int Minute = 0)
{
    return EncodeDate(Jahr, Monat, Tag) + (Stunde * 60 + Minute) / 1440.0;
}

inline TETerminInfo *NeuerTermin(TTerminGruppe *Gruppe,
                                 const QString &Text,
                                 TDateTime Beginn,
                                 TDateTime Ende,
                                 bool Ganztaegig = false)
{
    auto *termin = new TETerminInfo(Gruppe);
    termin->FText = Text;
    termin->FBeginn = Beginn;
    termin->FEnde = Ende;
    termin->FGanztaegig = Ganztaegig;
    ETermine().AddInfo(termin);
    return termin;
}

} // namespace opv::test
