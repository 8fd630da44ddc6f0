// The calendar program's panel model.
#include "props/OPV_Eigenschaften.h"

#include "base/TypedStream.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "controls/PromptEditing.h"
#include "document/LayoutBasis.h"
#include "document/OPV_KalPlanerStuff.h"
#include "fields/FeldNotizen.h"
#include "props/EigenschaftFra.h"
#include "props/Frame_Schrift.h"
#include "props/Frame_SchriftEffekte.h"
#include "props/Frame_TextInfos.h"
#include "props/OPV_Frame_ObjText.h"
#include "props/WoKalGruppen.h"
#include "text/TextInfo.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace opv {

namespace {

// The model handed out by FieldProps(). It is not owned here; the model clears the pointer itself
// when it goes.
TOPVFieldProps *GFieldProps = nullptr;
// Held inside a function so that it exists on first use, even if another source file sets the
// factory during its own start-up. The reference lets SetKalenderFrameFabrik replace it.
TKalenderFrameFabrik &KalenderFrameFabrik()
{
    static TKalenderFrameFabrik fabrik;
    return fabrik;
}

// The lists of the calendar kinds as built, in the order of the file.
std::vector<TListenVorlage> KalenderVorlagen()
{
    const TListenVorlage ende = EndVorlage();
    const auto mit = Verbunden;
    const auto flaeche = FlaechenVorlage;
    // The three text groups shared by the notes and the text list.
    const TListenVorlage text = {{"FraTextInfos", "Textformatierung", false},
                                 {"FraSchriftEffekte", "Schrifteffekte", false},
                                 {"FraSchrift", "Schrift", false}};
    // The order is binding: KalenderListe names the same five kinds as 0 to 4, and the panel
    // counts them as lists 11 to 15.
    return {
        mit({{"FraObjKalBilder", "Bilder/Grafiken", true}}, flaeche("Bildschatten")),
        mit(mit({{"FraObjNotizen", "Eigenschaften", true}}, text), flaeche("Objektschatten")),
        mit(mit({{"FraObjText", "Angezeigte Informationen", true}}, text),
            flaeche("Objektschatten")),
        mit({{"FraObjKalender", "Angezeigte Informationen", true},
             {"FraKalPlaSpalten", "Familienplaner: Spalten", false},
             {"FraKalPlaZeile", "Zeilen", false},
             {"FraKalTagesfeld", "Tagesfeld", false},
             {"FraKalFerien", "Ferien / Urlaube", false},
             {"FraKalPersonen", "Zeit-/Einsatztermine", false},
             {"FraKalRessourcen", "Ressourcen", false},
             {"FraKalTagNotizen", "Notizen", false},
             {"FraKalBilder", "Bilder", false},
             {"FraKalLinienTag", "Linien in Tagsfeld", false},
             {"FraKalMonatsnamen", "Monatsnamen", false},
             {"FraKalKalenderWochen", "Kalenderwochen", false},
             {"FraKalWochentage", "Wochentage", false},
             {"FraKalTagesdatum", "Tagesdatum", false},
             {"FraKalLeereZellen", "Leere Zellen", false},
             {"FraKalGitter", "Gitterlinien / Abstände", false},
             {"FraKalZeilenKoepfe", "Zeilenköpfe", false},
             {"FraKalSpaltenKoepfe", "Spaltenköpfe", false},
             {"FraSchrift", "Schrift", false}},
            flaeche("Feldschatten")),
        mit({{"FraObjWochenKal", "Angezeigte Informationen", true},
             {"FraDatumsZeileO", "Datumszeile (oben)", false},
             {"FraDatumsZeileU", "Datumszeile (unten)", false},
             {"FraFerienOben", "Ferien / Urlaub (oben)", false},
             {"FraFerienUnten", "Ferien / Urlaub (unten)", false},
             {"FraWoKalUhrzeiten", "Uhrzeiten", false},
             {"FraWoKalLinienTag", "Linien in Tagesfeld", false},
             {"FraWoKalLinienDatum", "Linien in Datumsfeld", false},
             {"FraWoKalTermine", "Termine", false},
             {"FraWoKalGitter", "Gitterlinien/Abstände", false},
             {"FraSchrift", "Schrift", false}},
            flaeche("Feldschatten")),
    };
}

// The frames of the calendar kinds in the order they are made; the text field's frame is real.
constexpr const char *KalenderFrameNamen[]
    = {"FraObjNotizen",       "FraObjText",        "FraObjKalBilder",      "FraObjKalender",
       "FraKalPlaSpalten",    "FraKalPlaZeile",    "FraKalTagesfeld",      "FraKalFerien",
       "FraKalPersonen",      "FraKalRessourcen",  "FraKalTagNotizen",     "FraKalBilder",
       "FraKalLinienTag",     "FraKalMonatsnamen", "FraKalKalenderWochen", "FraKalWochentage",
       "FraKalTagesdatum",    "FraKalLeereZellen", "FraKalGitter",         "FraKalZeilenKoepfe",
       "FraKalSpaltenKoepfe", "FraObjWochenKal",   "FraWoKalUhrzeiten",    "FraWoKalLinienTag",
       "FraWoKalLinienDatum", "FraWoKalTermine",   "FraWoKalGitter",       "FraDatumsZeileO",
       "FraDatumsZeileU",     "FraFerienOben",     "FraFerienUnten"};

// The calendar list's frames in the order they are loaded.
constexpr const char *KalenderListeFrames[]
    = {"FraObjKalender",     "FraKalPlaSpalten",   "FraKalPlaZeile",    "FraKalTagesfeld",
       "FraKalFerien",       "FraKalPersonen",     "FraKalRessourcen",  "FraKalTagNotizen",
       "FraKalBilder",       "FraKalLinienTag",    "FraKalMonatsnamen", "FraKalKalenderWochen",
       "FraKalWochentage",   "FraKalTagesdatum",   "FraKalLeereZellen", "FraKalGitter",
       "FraKalZeilenKoepfe", "FraKalSpaltenKoepfe"};

// The week calendar list's frames in the order they are loaded, the date frames first: the main
// frame's kind step reaches them bound to this field.
constexpr const char *WochenKalListeFrames[]
    = {"FraDatumsZeileO", "FraDatumsZeileU",   "FraFerienOben",     "FraFerienUnten",
       "FraObjWochenKal", "FraWoKalUhrzeiten", "FraWoKalLinienTag", "FraWoKalLinienDatum",
       "FraWoKalTermine", "FraWoKalGitter"};

// The frames that place their content on the day cell's unit grid.
constexpr const char *EinheitenFrames[]
    = {"FraKalTagesfeld", "FraKalFerien", "FraKalPersonen", "FraKalRessourcen"};

bool KindIn(int32_t Typ, std::initializer_list<int32_t> Kinds)
{
    return std::find(Kinds.begin(), Kinds.end(), Typ) != Kinds.end();
}

} // namespace

// Has to be called before CreateGroups, which makes the frames only once; without a factory the
// frames it would make become placeholders.
void SetKalenderFrameFabrik(TKalenderFrameFabrik Fabrik)
{
    KalenderFrameFabrik() = std::move(Fabrik);
}

TOPVFieldProps *FieldProps()
{
    return GFieldProps;
}

void SetFieldProps(TOPVFieldProps *Value)
{
    GFieldProps = Value;
}

// Appends the calendar templates to those of the base class and keeps, for each, the list as it is
// before any group exists. KalenderListen reads these copies at places 11 to 15, so the base class
// must have filled exactly 11 before.
TOPVFieldProps::TOPVFieldProps()
{
    for (const TListenVorlage &vorlage : KalenderVorlagen()) {
        FVorlagen.push_back(vorlage);
        FVorher.push_back(VorlagenListe(vorlage));
    }
}

TOPVFieldProps::~TOPVFieldProps()
{
    // Another model may have been set in the meantime; that one stays.
    if (GFieldProps == this)
        GFieldProps = nullptr;
    // The wrappers outlive this part of the model: they must not name its entries any more.
    for (int32_t l = 0; l < 5; ++l) {
        // The lists are still whole here, as members are destroyed only after this body. Entries
        // without a wrapper are passed over.
        TFieldPropGroups *liste = KalenderListe(l);
        for (int32_t i = 0; i < liste->Count(); ++i)
            if (TFraEigenschaft *wrapper = liste->Item(i)->Group()->GrpFrame())
                wrapper->ForgetFieldProp(liste->Item(i));
    }
}

// 0 to 4 in the order of KalenderVorlagen, nullptr for any other index.
const TFieldPropGroups *TOPVFieldProps::KalenderListe(int32_t Index) const
{
    const TFieldPropGroups *listen[] = {&FPropGrp_KalBilder, &FPropGrp_Notizen, &FPropGrp_Text,
                                        &FPropGrp_Kalender, &FPropGrp_WochenKal};
    return Index >= 0 && Index < 5 ? listen[Index] : nullptr;
}

TFieldPropGroups *TOPVFieldProps::KalenderListe(int32_t Index)
{
    // The const version does the lookup. Casting the const away is allowed because this object is
    // not const here.
    return const_cast<TFieldPropGroups *>(std::as_const(*this).KalenderListe(Index));
}

// 11 is the picture list and 15 the week calendar; 16 and above give nullptr, and lower numbers
// belong to the base class.
TFieldPropGroups *TOPVFieldProps::PanelListe(int32_t Index)
{
    return Index >= 11 ? KalenderListe(Index - 11) : TFieldProps::PanelListe(Index);
}

// Later calls return at once. Otherwise the base class makes its groups, then come the calendar
// kinds' frames, the handlers that need them, and last the lists.
void TOPVFieldProps::CreateGroups(QWidget *Owner)
{
    if (FGroupsCreated)
        return;
    // Must come first: KalenderEvents hands FFraSchrift to every calendar frame, and its OnChange
    // is wrapped further down.
    TFieldProps::CreateGroups(Owner);
    for (const char *name : KalenderFrameNamen) {
        QWidget *frame = nullptr;
        if (QLatin1String(name) == QLatin1String("FraObjText")) {
            FFraObjText = new TFraObjText(Owner);
            FFraObjText->setObjectName(QStringLiteral("FraObjText"));
            frame = FFraObjText;
        } else {
            TKalenderFrame kalender;
            if (KalenderFrameFabrik())
                kalender
                    = KalenderFrameFabrik()(QString::fromLatin1(name), Owner, KalenderEvents());
            if (kalender.Frame) {
                // The stored panel state finds its groups by this name.
                kalender.Frame->setObjectName(QString::fromLatin1(name));
                frame = kalender.Frame;
                // Only frames from the factory are kept here, so KalFrame finds no placeholder and
                // the load and rule steps pass them by.
                FKalFrames.emplace_back(QString::fromLatin1(name), std::move(kalender));
            } else {
                // Keeps the place of a frame the factory did not supply, so that there is a widget
                // under every name.
                frame = new TFraPlatzhalter(QString::fromLatin1(name), Owner);
            }
        }
        frame->hide();
        FAlleFrames.emplace_back(frame);
        FKalenderFrames.push_back(frame);
    }
    // The frame exists at this point, as its name is in the list the loop has just gone through.
    FFraObjText->OnTextChanged = [this](QObject *) {
        ResetText();
        Aendern(QStringLiteral("(Angezeigte Infos geändert)"));
    };
    // The font frame's own handler knows the text fields; a calendar field keeps its flag too.
    FFraSchrift->OnChange = [this, basis = FFraSchrift->OnChange](QObject *Sender) {
        if (FAktFeld && (FAktFeld->FeldType() == ftKalender || FAktFeld->FeldType() == ftWochenKal))
            if (auto *feld = dynamic_cast<TFeldKalBasis *>(FAktFeld))
                feld->SetUseParentFont(FFraSchrift->AktUseParentFont());
        if (FAktFeld && FAktFeld->FeldType() == ftNotizen)
            if (auto *feld = dynamic_cast<TFeldNotizen *>(FAktFeld)) {
                // The flag is a plain member of the notes field, so the reset that has to follow
                // it is called by hand.
                feld->FUseParentFont = FFraSchrift->AktUseParentFont();
                feld->ResetTextChars();
            }
        // The wrapped handler runs last and so finds the flag already set in the field.
        if (basis)
            basis(Sender);
    };

    BaueListen(11, 16);
}

// The live lists once the groups exist, before that the copies made in the constructor.
std::array<TPanelListe, 5> TOPVFieldProps::KalenderListen() const
{
    std::array<TPanelListe, 5> listen;
    for (int32_t l = 0; l < 5; ++l)
        listen[size_t(l)] = FGroupsCreated ? KalenderListe(l)->Liste() : FVorher[size_t(11 + l)];
    return listen;
}

// Returns nullptr for a name without a factory frame, FraObjText included, so each caller has to
// check. The callbacks inside a frame may be empty as well and are tested on their own.
const TKalenderFrame *TOPVFieldProps::KalFrame(const QString &Name) const
{
    for (const auto &[name, frame] : FKalFrames)
        if (name == Name)
            return &frame;
    return nullptr;
}

// Makes the callbacks through which the frames report to the model. Each checks first that the
// field it speaks for is the one on the panel, and only then applies rules or records the change.
TKalenderFrameEvents TOPVFieldProps::KalenderEvents()
{
    // Reports count only for the calendar field shown; the frames deliver what is pending before
    // another field is loaded.
    const auto gezeigt = [this] {
        // FFeldKalender may still name a calendar loaded earlier, so it is compared with the
        // current field. The cast makes both pointers the same type.
        return FFeldKalender && FAktFeld == static_cast<TFeldBasis *>(FFeldKalender);
    };
    TKalenderFrameEvents events;
    events.FraSchrift = FFraSchrift;
    events.FeldChanged = [this](QWidget *Sender, const QString &UndoText) {
        // Only the frame of the field shown records; a frame loaded last for another does not.
        const auto *liste = FPropGrp_Aktuell;
        // The sender is looked up by its object name, which CreateGroups set to the name of its
        // group.
        if (FAktFeld && liste && (liste == &FPropGrp_KalBilder || liste == &FPropGrp_Notizen)
            && liste->Find(Sender->objectName()))
            Aendern(UndoText);
    };
    events.Changed = [this, gezeigt] {
        if (gezeigt())
            Aendern(QStringLiteral("(Angezeigte Infos geändert)"));
    };
    events.KalTypeChanged = [this, gezeigt] {
        if (!gezeigt())
            return;
        // Comes before the report, because the rules also write the planner content into the
        // field; the change is reported with the field complete.
        KalKindRules(true);
        Aendern(QStringLiteral("(Kalendertyp geändert)"));
    };
    events.Standard = [this, gezeigt] {
        if (!gezeigt())
            return;
        // The frames are loaded again only after the field has its standard values, and the rules
        // come last because the visible groups depend on those values.
        FFeldKalender->StandardWerte();
        LoadKalFrames();
        KalKindRules(true);
        Aendern(QStringLiteral("(Standard-Einstellungen)"));
    };
    events.EinhChanged = [this, gezeigt](QWidget *Sender) {
        if (!gezeigt())
            return;
        KalEinheitenChanged(Sender);
        Aendern(QStringLiteral("(Tagesfeld-Einheiten geändert)"));
    };
    // Counts pass between the main frame and the planner frames without an undo entry: the
    // sender's own change reports it.
    events.Spalten = [this, gezeigt](QWidget *Sender, int32_t Anzahl) {
        if (!gezeigt())
            return;
        const TKalenderFrame *haupt = KalFrame(QStringLiteral("FraObjKalender"));
        const TKalenderFrame *spalten = KalFrame(QStringLiteral("FraKalPlaSpalten"));
        // A count from the main frame goes to the column frame, one from elsewhere to the main
        // frame, so it never returns to its sender. Without a main frame ziel is nullptr and
        // nothing is sent.
        const TKalenderFrame *ziel = haupt && Sender == haupt->Frame ? spalten : haupt;
        if (ziel && ziel->UpdateSpalten)
            ziel->UpdateSpalten(Anzahl);
    };
    events.Zeilen = [this, gezeigt](QWidget *Sender, int32_t Anzahl) {
        if (!gezeigt())
            return;
        const TKalenderFrame *haupt = KalFrame(QStringLiteral("FraObjKalender"));
        const TKalenderFrame *zeilen = KalFrame(QStringLiteral("FraKalPlaZeile"));
        // The same exchange for the rows, between the main frame and FraKalPlaZeile.
        const TKalenderFrame *ziel = haupt && Sender == haupt->Frame ? zeilen : haupt;
        if (ziel && ziel->UpdateZeilen)
            ziel->UpdateZeilen(Anzahl);
    };
    const auto woche = [this] {
        // The counterpart of gezeigt for the week calendar.
        return FFeldWochenKal && FAktFeld == static_cast<TFeldBasis *>(FFeldWochenKal);
    };
    events.WoKalChanged = [this, woche] {
        if (woche())
            Aendern(QStringLiteral("(Angezeigte Infos geändert)"));
    };
    // The kind step records nothing: the main frame's own change report follows it.
    events.WoKalTypeChanged = [this, woche] {
        if (woche())
            WoKalKindRules();
    };
    events.WoKalTabs = [this, woche] {
        // The week list must also be the current one, as the rules change its groups and reorder
        // the panel.
        if (woche() && FPropGrp_Aktuell == &FPropGrp_WochenKal)
            WoKalTabRules();
    };
    events.WoKalEinhChanged = [this, woche](QWidget *Sender) {
        if (!woche())
            return;
        WoKalEinheitenChanged(Sender);
        Aendern(QStringLiteral("(Datums-/Tagesfeld-Einheiten geändert)"));
    };
    return events;
}

// Tells only the partner of the sender. A change in FraDatumsZeileO reaches FraFerienOben and
// leaves the lower pair alone; a sender from neither pair reaches no frame.
void TOPVFieldProps::WoKalEinheitenChanged(QWidget *Sender)
{
    // The date row and the holiday frame of the same row share one grid.
    const std::pair<const char *, const char *> paare[]
        = {{"FraDatumsZeileO", "FraFerienOben"}, {"FraDatumsZeileU", "FraFerienUnten"}};
    for (const auto &[a, b] : paare) {
        const TKalenderFrame *eins = KalFrame(QLatin1String(a));
        const TKalenderFrame *zwei = KalFrame(QLatin1String(b));
        if (!eins || !zwei)
            continue;
        const TKalenderFrame *ziel
            = Sender == eins->Frame ? zwei : (Sender == zwei->Frame ? eins : nullptr);
        if (ziel && ziel->UpdateEinheiten)
            ziel->UpdateEinheiten();
    }
}

void TOPVFieldProps::LoadWochenKal(TFeldWochenKal *Feld)
{
    FFeldWochenKal = Feld;
    // Made current before the frames are loaded, so that a WoKalTabs report sent during loading
    // passes the list test in KalenderEvents.
    FPropGrp_Aktuell = &FPropGrp_WochenKal;
    for (const char *name : WochenKalListeFrames)
        if (const TKalenderFrame *frame = KalFrame(QLatin1String(name));
            frame && frame->SetWochenKal)
            frame->SetWochenKal(Feld);
    // The font frame is shared with the other field kinds, so every load has to bind it to the
    // fonts of the field now shown.
    FFraSchrift->SetInfos(
        &Feld->DefinedFontInfo(), const_cast<TFontInfo *>(&Feld->ParentFontInfo()),
        QStringLiteral("Objektschrift auswählen:"), QString(), Feld->UseParentFont());
    LoadFlaeche(Feld);
}

// Reaches the frames only; which groups are visible is settled separately in WoKalTabRules.
void TOPVFieldProps::WoKalKindRules()
{
    // The date frames' shares bind them to the rows or columns of the kind.
    if (FFeldWochenKal)
        for (const char *name : WochenKalListeFrames)
            if (const TKalenderFrame *frame = KalFrame(QLatin1String(name));
                frame && frame->WoKalKindRules)
                frame->WoKalKindRules(FFeldWochenKal);
}

// WoKalGruppen works out from the field which groups apply and what they are called; this carries
// the result over to the list.
void TOPVFieldProps::WoKalTabRules()
{
    if (!FFeldWochenKal)
        return;
    const TWoKalGruppen g = WoKalGruppen(*FFeldWochenKal);
    const auto zeige = [this](const char *Name, bool Wert, const QString &Caption = QString()) {
        if (TFieldPropGroup *group = FPropGrp_WochenKal.Find(QLatin1String(Name))) {
            // An empty caption means that the group keeps the one it has, as with the last three
            // calls below.
            if (!Caption.isEmpty())
                group->SetCaption(Caption);
            group->SetVisible(Wert);
        }
    };
    zeige("FraDatumsZeileO", g.DatumO.Sichtbar, g.DatumO.Caption);
    zeige("FraDatumsZeileU", g.DatumU.Sichtbar, g.DatumU.Caption);
    zeige("FraFerienOben", g.FerienO.Sichtbar, g.FerienO.Caption);
    zeige("FraFerienUnten", g.FerienU.Sichtbar, g.FerienU.Caption);
    zeige("FraWoKalUhrzeiten", g.Uhrzeiten);
    zeige("FraWoKalLinienTag", g.LinienTag);
    zeige("FraWoKalLinienDatum", g.LinienDatum);
    // Once, after all groups have their new state.
    Reorder();
}

void TOPVFieldProps::KalEinheitenChanged(QWidget *Sender)
{
    // Every other grid reloads; the sender keeps what the user is doing.
    for (const char *name : EinheitenFrames)
        if (const TKalenderFrame *frame = KalFrame(QLatin1String(name));
            frame && frame->Frame != Sender && frame->UpdateEinheiten)
            frame->UpdateEinheiten();
}

// Hands FFeldKalender to the frames, so LoadKalender must set it before calling this.
void TOPVFieldProps::LoadKalFrames()
{
    for (const char *name : KalenderListeFrames)
        if (const TKalenderFrame *frame = KalFrame(QLatin1String(name)); frame && frame->SetInfos)
            frame->SetInfos(FFeldKalender);
}

void TOPVFieldProps::LoadKalender(TFeldKalender *Feld)
{
    FFeldKalender = Feld;
    LoadKalFrames();
    FFraSchrift->SetInfos(
        &Feld->DefinedFontInfo(), const_cast<TFontInfo *>(&Feld->ParentFontInfo()),
        QStringLiteral("Feldschrift auswählen:"), QString(), Feld->UseParentFont());
    LoadFlaeche(Feld);
    // The groups are placed after loading; their visibility follows in GroupsShown.
    KalKindRules(false);
    // From here on GroupsShown recognises the calendar list and runs the second half of the rules.
    FPropGrp_Aktuell = &FPropGrp_Kalender;
}

// Works in two halves. The first sets the planner content and caption and lets the frames adapt to
// the kind. The second shows or hides groups, and runs only with Sichtbar set and the calendar
// list current.
void TOPVFieldProps::KalKindRules(bool Sichtbar)
{
    TFeldKalender *feld = FFeldKalender;
    if (!feld)
        return;
    const int32_t typ = feld->FKalenderType;
    if (typ >= ktMonPlaner && typ <= ktSchulferien) {
        struct TPlaner
        {
            TKalPlanerInh Inhalt;
            const char *Caption;
        };
        // Indexed by the distance from ktMonPlaner, so the entries must follow the order of the
        // kinds up to ktSchulferien, without gaps. ktMonPlaner gives 0 and with it "Monatsplaner:
        // Zeilen". A new kind inside the range needs its own entry here.
        static const TPlaner planer[] = {{kpiLeer, "Monatsplaner: Zeilen"},
                                         {kpiPersZeitplan, "Zeit-/Einsatzplan: Zeilen"},
                                         {kpiPersResBeleg, "Ressourcenplan: Zeilen"},
                                         {kpiResBelgung, "Ressourcenplan: Zeilen"},
                                         {kpiSchulfereien, "Ferienübersicht: Zeilen"}};
        const TPlaner &p = planer[typ - ktMonPlaner];
        // Written into the field even when it is only being loaded: the content always follows
        // from the kind.
        feld->KalPlaInfos().FKalPlanerInh = p.Inhalt;
        if (TFieldPropGroup *group = FPropGrp_Kalender.Find(QStringLiteral("FraKalPlaZeile")))
            group->SetCaption(QString::fromUtf8(p.Caption));
    }
    // After the planner content is set, so that the frames' own rules already find it in the
    // field.
    for (const auto &[name, frame] : FKalFrames)
        if (frame.KindRules)
            frame.KindRules(feld);
    if (!Sichtbar || FPropGrp_Aktuell != &FPropGrp_Kalender)
        return;

    const bool design = typ == ktDesign;
    const auto zeige = [this](const char *Name, bool Wert) {
        if (TFieldPropGroup *group = FPropGrp_Kalender.Find(QLatin1String(Name)))
            group->SetVisible(Wert);
    };
    for (const char *name :
         {"FraKalFerien", "FraKalPersonen", "FraKalRessourcen", "FraKalTagNotizen", "FraKalBilder",
          "FraKalLinienTag", "FraKalTagesdatum", "FraKalGitter"})
        zeige(name, !design);
    // These three are asked of the field itself instead of being read off the kind here.
    zeige("FraKalLeereZellen", feld->HatLeereZellen());
    zeige("FraKalZeilenKoepfe", feld->HatZeKopf());
    zeige("FraKalSpaltenKoepfe", feld->HatSpKopf());
    // FraKalPlaSpalten belongs to one kind alone, FraKalPlaZeile to the same range of kinds that
    // the caption table covers.
    zeige("FraKalPlaSpalten", typ == ktFamPlaner);
    zeige("FraKalPlaZeile", typ >= ktMonPlaner && typ <= ktSchulferien);
    zeige("FraKalKalenderWochen", KindIn(typ, {ktMonatBlock1, ktMonatBlock2, ktMonateBlock1}));
    // The first match decides. The kinds listed here show weekdays without month names,
    // ktSchulferien shows neither, and the remaining kinds below ktDesign show both. The special
    // cases must stay ahead of the range test, which could take them in as well.
    if (KindIn(typ,
               {ktMonatBlock1, ktMonatBlock2, ktMonatZeile1, ktMonatZeile2, ktMonatZeile3,
                ktHalberMonat})) {
        zeige("FraKalMonatsnamen", false);
        zeige("FraKalWochentage", true);
    } else if (typ == ktSchulferien) {
        zeige("FraKalMonatsnamen", false);
        zeige("FraKalWochentage", false);
    } else if (typ >= 0 && typ < ktDesign) {
        zeige("FraKalMonatsnamen", true);
        zeige("FraKalWochentage", true);
    }
    Reorder();
}

// The second step of loading, for when the groups stand in the panel: only then can the calendar
// rules set their visibility. Other lists need nothing here.
void TOPVFieldProps::GroupsShown()
{
    if (FPropGrp_Aktuell == &FPropGrp_Kalender)
        KalKindRules(true);
    else if (FPropGrp_Aktuell == &FPropGrp_WochenKal)
        WoKalTabRules();
}

// Loads a picture or notes field and makes its list current. False means that its frame is a
// placeholder, takes no field, or that the field is not of the expected class; the list then stays
// as it was.
bool TOPVFieldProps::LoadFeldFrame(TFeldBasis *Feld)
{
    const bool bilder = Feld->FeldType() == ftKalBilder;
    const TKalenderFrame *frame
        = KalFrame(bilder ? QStringLiteral("FraObjKalBilder") : QStringLiteral("FraObjNotizen"));
    if (!frame || !frame->SetFeld)
        return false;
    frame->SetFeld(Feld, Feld->Preview());
    LoadFlaeche(Feld);
    // The picture list has only its own group and the area groups, so there is no font or text to
    // load.
    if (bilder) {
        FPropGrp_Aktuell = &FPropGrp_KalBilder;
        return true;
    }
    auto *feld = dynamic_cast<TFeldNotizen *>(Feld);
    if (!feld)
        return false;
    // Three shared text frames are bound to the notes field from here on; the text itself is
    // passed to FFraTextInfos after the infos it belongs to.
    FFraSchrift->SetInfos(&feld->FontInfo(), const_cast<TFontInfo *>(&feld->ParentFontInfo()),
                          QStringLiteral("Objektschrift auswählen:"), feld->FText,
                          feld->FUseParentFont);
    FFraSchriftEffekte->SetInfos(&feld->SchriftInfo());
    FFraTextInfos->SetInfos(&feld->TextInfo(), {});
    FFraTextInfos->TextChanged(feld->FText);
    FPropGrp_Aktuell = &FPropGrp_Notizen;
    return true;
}

// Chooses by kind which frames to load. Each loader ends up with its own list in FPropGrp_Aktuell;
// a kind without usable frames returns early and leaves that pointer alone.
void TOPVFieldProps::ShowOtherProps(TFeldBasis *Feld)
{
    if ((Feld->FeldType() == ftKalBilder || Feld->FeldType() == ftNotizen) && LoadFeldFrame(Feld))
        return;
    // One frame from the factory is enough here, while the week calendar below asks for its main
    // frame by name.
    if (Feld->FeldType() == ftKalender && !FKalFrames.empty()) {
        if (auto *feld = dynamic_cast<TFeldKalender *>(Feld))
            LoadKalender(feld);
        return;
    }
    if (Feld->FeldType() == ftWochenKal && KalFrame(QStringLiteral("FraObjWochenKal"))) {
        if (auto *feld = dynamic_cast<TFeldWochenKal *>(Feld))
            LoadWochenKal(feld);
        return;
    }
    if (Feld->FeldType() != ftText || !FFraObjText)
        // The other calendar kinds' frames come with their groups: the title names the field.
        return;
    auto *feld = dynamic_cast<TFeldText *>(Feld);
    if (!feld)
        return;
    FFraObjText->SetInfos(feld, FFraSchrift, Feld->Preview(), FFraTextInfos);
    LoadFlaeche(Feld);
    // A text field need not lie in an area. Without one there is no parent font to offer, and the
    // font frame gets nullptr.
    auto *elternSchrift = feld->Bereich()
        ? const_cast<TFontInfo *>(&feld->Bereich()->GetCurrentFontInfo())
        : nullptr;
    FFraSchrift->SetInfos(&feld->DefinedFontInfo(), elternSchrift,
                          QStringLiteral("Objektschrift auswählen:"), feld->Text(),
                          feld->UseParentFont());
    FFraSchriftEffekte->SetInfos(&feld->SchriftInfo());
    FFraTextInfos->SetInfos(&feld->TextInfo(), {trKreisfoermig, trGeschwungen, trFormFuellung});
    FFraTextInfos->TextChanged(feld->Text());
    FPropGrp_Aktuell = &FPropGrp_Text;
}

// A text field has two memos that must follow its alignment. All other kinds are left to the base
// class, which a text field does not reach.
void TOPVFieldProps::UpdateTextAlignment()
{
    if (FAktFeld && FAktFeld->FeldType() == ftText && FFraObjText) {
        if (auto *feld = dynamic_cast<TFeldTextBasis *>(FAktFeld)) {
            const Qt::Alignment ausrichtung = MemoAusrichtung(feld->TextInfo().GetHorzAlignment());
            for (TPromptMemo *memo : {FFraObjText->MmFixText, FFraObjText->MmVarText})
                if (memo)
                    memo->SetAlignment(ausrichtung);
        }
        return;
    }
    TFieldProps::UpdateTextAlignment();
}

// Has to run while the old field is still the current one: once another is shown, the tests in
// KalenderEvents turn late calendar reports away.
void TOPVFieldProps::CommitOtherPending()
{
    if (FPropGrp_Aktuell == &FPropGrp_Kalender)
        for (const auto &[name, frame] : FKalFrames)
            if (frame.Commit)
                frame.Commit();
    // The frame is nullptr until CreateGroups has run.
    if (FFraObjText && FPropGrp_Aktuell == &FPropGrp_Text)
        FFraObjText->CommitText();
}

} // namespace opv
