#pragma once
// The persons, the kinds of person schedules and the resources: one family of list-and-edit
// dialogs over the identified collections, each entry with its texts, colour and hatch.
#include "dialogs/data/DatenListeDlg.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;

namespace opv {

class TGPHatchStyleBox;
class TOrvColorBox;
class TPersonInfo;
class TRessource;
class TTerminArt;

// What tells the members of the family apart.
template<class T> struct TFamilienArt
{
    struct TTextFeld
    {
        const char *Name;
        const char *Caption;
        QString T::*Feld;
        int MaxLaenge; // 0: any
    };
    TDatenListeNamen Namen;
    std::vector<TTextFeld> Felder;
    // The entry holds no name (its texts already trimmed).
    std::function<bool(const T &)> Leer;
    QStringList LeerText;
    // The schedule entries or bookings that use the entry: their count and the message lines
    // (with %s for the name and %d for the count); a count of 0 lets the entry go.
    std::function<int32_t(const T &, QStringList &Meldung)> Verwendungen;
    QStringList LoeschFrage;
};

template<class T> class TDlgFamilie : public TDlgDatenListe
{
public:
    TDlgFamilie(QWidget *Parent, TFamilienArt<T> Art);
    ~TDlgFamilie() override;

    T *AktInfo() const { return static_cast<T *>(Akt()); }
    QLineEdit *Edit(const char *Name) const;

    std::vector<QLineEdit *> Edits;
    TOrvColorBox *CBFarbe = nullptr;
    TGPHatchStyleBox *HSBMuster = nullptr;
    TExtDialog *MsgInVerwendung = nullptr;

protected:
    void FuelleListe(TStrings &Eintraege) const override;
    void LadeEintrag(void *Eintrag) override;
    void *NeuerEintrag(bool AusKopie) override;
    void VerwirfNeu(void *Eintrag) override;
    void Kopieren(void *Eintrag) override;
    bool HatKopie() const override { return FKopie != nullptr; }
    bool Uebernehmen(void *Eintrag, bool Neu) override;
    void Loeschen(void *Eintrag) override;
    QWidget *ErstesEingabefeld() const override;

    // Runs the form for the group; writes the collection when something changed.
    static bool Ausfuehren(TDlgFamilie &Dialog, TTerminGruppe *Gruppe);

private:
    TFamilienArt<T> FArt;
    std::unique_ptr<T> FNeu;
    std::unique_ptr<T> FKopie;
};

class TDlgPersonen : public TDlgFamilie<TPersonInfo>
{
public:
    explicit TDlgPersonen(QWidget *Parent = nullptr);
    // True when the persons changed (and were written).
    static bool Execute(TTerminGruppe *AktGruppe, QWidget *Parent = nullptr);
};

class TDlgTerminArten : public TDlgFamilie<TTerminArt>
{
public:
    explicit TDlgTerminArten(QWidget *Parent = nullptr);
    static bool Execute(TTerminGruppe *AktGruppe, QWidget *Parent = nullptr);
};

class TDlgRessourcen : public TDlgFamilie<TRessource>
{
public:
    explicit TDlgRessourcen(QWidget *Parent = nullptr);
    static bool Execute(TTerminGruppe *AktGruppe, QWidget *Parent = nullptr);
};

} // namespace opv
