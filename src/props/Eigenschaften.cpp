// The panel model: registry, lists, loaders and the recording of every change a frame reports.
#include "props/Eigenschaften.h"

#include "base/TypedStream.h"
#include "controls/NumInput.h"
#include "controls/PromptEditing.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/LayoutBasis.h"
#include "editing/EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "fields/FeldBild.h"
#include "fields/FeldForm.h"
#include "fields/FeldGrafik.h"
#include "fields/FeldGrafikText.h"
#include "fields/FeldLinie.h"
#include "fields/FeldMengenText.h"
#include "fields/FeldObjekt.h"
#include "fields/FeldRahmen.h"
#include "fields/FeldShape.h"
#include "pictures/BildInfo.h"
#include "props/EigenschaftFra.h"
#include "props/EigenschaftenFra.h"
#include "props/Frame_Bild.h"
#include "props/Frame_BildAusrichtung.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/Frame_InnerFuellung.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_ObjForm.h"
#include "props/Frame_ObjGrafik.h"
#include "props/Frame_ObjGrafikText.h"
#include "props/Frame_ObjLinie.h"
#include "props/Frame_ObjMengentext.h"
#include "props/Frame_ObjObjekt.h"
#include "props/Frame_ObjRahmen.h"
#include "props/Frame_ObjShape.h"
#include "props/Frame_RahmenFuellung.h"
#include "props/Frame_Schatten.h"
#include "props/Frame_Schrift.h"
#include "props/Frame_SchriftEffekte.h"
#include "props/Frame_TanzendeZeichen.h"
#include "props/Frame_Text.h"
#include "props/Frame_TextFormatierung.h"
#include "props/Frame_TextInfos.h"
#include "text/TextInfo.h"

#include <QLabel>

#include <algorithm>

namespace opv {

// A lone carriage return parts the two lines. Both halves are decoded as UTF-8, so umlauts in the
// literals come through.
QString ZweiZeilen(const char *Erste, const char *Zweite)
{
    return QString::fromUtf8(Erste) + QLatin1Char('\r') + QString::fromUtf8(Zweite);
}

// ----- stand-in frames -----

TFraPlatzhalter::TFraPlatzhalter(const QString &Name, QWidget *Parent)
    : QWidget(Parent)
{
    // The object name is more than a label: TPropertyGroup takes it over as the key under which
    // the registry finds the frame.
    setObjectName(Name);
    resize(Breite, Hoehe);
}

// ----- TPropertyGroup -----

TPropertyGroup::TPropertyGroup(QWidget *Frame)
    : FPropFrame(Frame)
{
    // Without a frame the record stays nameless and has no wrapper, which is why callers test
    // GrpFrame() before they use it.
    if (!Frame)
        return;
    FName = Frame->objectName();
    FGrpFrame = new TFraEigenschaft(this);
    FGrpFrame->setObjectName(QStringLiteral("Grp") + FName);
    // The frame gets its final size first, because SetFrameHeight derives the wrapper's open
    // height from it. A frame without a valid size hint keeps the size it has.
    Frame->resize(Frame->sizeHint().isValid() ? Frame->sizeHint() : Frame->size());
    FGrpFrame->SetFrameHeight(Frame->height());
    // From here the client panel is the frame's Qt parent and would delete it; the wrapper's
    // destructor therefore takes the frame out again. The offset of 4 is half of the 8 pixels that
    // SetFrameHeight adds.
    Frame->setParent(FGrpFrame->PnClient);
    Frame->move(4, 4);
    Frame->hide();
}

TFraEigenschaft *TPropertyGroup::GrpFrame() const
{
    return FGrpFrame;
}

TPropertyGroup::~TPropertyGroup()
{
    // A wrapper its panel freed first is gone already.
    delete FGrpFrame.data();
}

// ----- TPropertyGroups -----

TPropertyGroups &PropertyGroups()
{
    static TPropertyGroups registry;
    return registry;
}

void TPropertyGroups::Add(std::unique_ptr<TPropertyGroup> Group)
{
    // The vector stays sorted by name, and Find depends on it with the same case-sensitive
    // comparison. "FraText" would land between "FraSchrift" and "FraTextInfos". Duplicates are not
    // refused here; TFieldPropGroup looks a name up before it adds one.
    const auto at
        = std::lower_bound(FGroups.begin(), FGroups.end(), Group->Name(),
                           [](const std::unique_ptr<TPropertyGroup> &G, const QString &Name) {
                               return QString::compare(G->Name(), Name, Qt::CaseSensitive) < 0;
                           });
    FGroups.insert(at, std::move(Group));
}

TPropertyGroup *TPropertyGroups::Find(const QString &Name) const
{
    const auto at
        = std::lower_bound(FGroups.begin(), FGroups.end(), Name,
                           [](const std::unique_ptr<TPropertyGroup> &G, const QString &Key) {
                               return QString::compare(G->Name(), Key, Qt::CaseSensitive) < 0;
                           });
    // The search stops at the first name that is not smaller, which may be a different one, so the
    // name is compared once more.
    return at != FGroups.end() && (*at)->Name() == Name ? at->get() : nullptr;
}

void TPropertyGroups::Clear()
{
    // Each record deletes its wrapper as it goes. Pointers to records obtained from Find are
    // invalid afterwards.
    FGroups.clear();
}

// ----- TFieldPropGroup -----

TFieldPropGroup::TFieldPropGroup(const QString &Caption, QWidget *Frame, bool Open)
    : FCaption(Caption)
    , FOpen(Open)
{
    // Lists that use the same frame share one record and so one wrapper: "FraSchatten" occurs in
    // many lists but is wrapped once, by the first list that names it. Frame must not be null
    // here.
    FGroup = PropertyGroups().Find(Frame->objectName());
    if (!FGroup) {
        auto neu = std::make_unique<TPropertyGroup>(Frame);
        // The plain pointer is taken before the move; the record keeps its address when its
        // ownership passes to the registry.
        FGroup = neu.get();
        PropertyGroups().Add(std::move(neu));
    }
}

void TFieldPropGroup::SetCaption(const QString &Value)
{
    if (Value == FCaption)
        return;
    FCaption = Value;
    // The wrapper is shared, so its caption bar changes only while it shows this very group.
    // Otherwise the new text waits until SetFieldProp reads it.
    if (TFraEigenschaft *wrapper = FGroup->GrpFrame(); wrapper && wrapper->FieldProp() == this)
        wrapper->ChangeCaption(Value);
}

void TFieldPropGroup::SetOpen(bool Value)
{
    // An equal flag returns before the frame is touched. ShowGroups therefore sets the frame's
    // visibility itself after it has handed the group to the wrapper.
    if (Value == FOpen)
        return;
    FOpen = Value;
    // The frame belongs to the list its wrapper shows now; another list's flag only waits.
    TFraEigenschaft *wrapper = FGroup->GrpFrame();
    if (FGroup->PropFrame() && (!wrapper || wrapper->FieldProp() == this))
        FGroup->PropFrame()->setVisible(Value);
}

bool TFieldPropGroup::Enabled() const
{
    return FGroup->GrpFrame() && FGroup->GrpFrame()->Enabled();
}

// The enabled state lives in the shared wrapper and not in the group, so it holds for every list
// that uses the same frame.
void TFieldPropGroup::SetEnabled(bool Value)
{
    if (TFraEigenschaft *wrapper = FGroup->GrpFrame())
        wrapper->SetEnabled(Value);
}

bool TFieldPropGroup::Visible() const
{
    // isHidden asks for the wrapper's own state. isVisible would also answer false when only the
    // panel around it is hidden.
    return FGroup->GrpFrame() && !FGroup->GrpFrame()->isHidden();
}

void TFieldPropGroup::SetVisible(bool Value)
{
    if (TFraEigenschaft *wrapper = FGroup->GrpFrame())
        wrapper->setVisible(Value);
}

// ----- TFieldPropGroups -----

TFieldPropGroup *TFieldPropGroups::Add(const QString &Caption, QWidget *Frame, bool Open)
{
    FGroups.push_back(std::make_unique<TFieldPropGroup>(Caption, Frame, Open));
    return FGroups.back().get();
}

TFieldPropGroup *TFieldPropGroups::Find(const QString &Name) const
{
    // If a frame is listed twice, the first entry wins.
    for (const auto &group : FGroups)
        if (group->Group()->Name() == Name)
            return group.get();
    return nullptr;
}

TPanelListe TFieldPropGroups::Liste() const
{
    TPanelListe liste;
    for (const auto &group : FGroups)
        liste.emplace_back(group->Group()->Name(), group->Open());
    return liste;
}

void TFieldPropGroups::TakeListe(const TPanelListe &Liste)
{
    // The flag waits for the next showing of the list; the wrapper is not touched now.
    for (const auto &[name, offen] : Liste)
        if (TFieldPropGroup *group = Find(name))
            group->FOpen = offen;
}

void TFieldPropGroups::Write(TWriter &Writer) const
{
    WritePanelListe(Writer, Liste());
}

// Each entry is preceded by true and the list ends with false. A single closed "FraText" reads as
// true, "FraText", false, false. The name and its flag are read in separate statements because
// their order in the stream counts.
TPanelListe ReadPanelListe(TReader &Reader)
{
    TPanelListe liste;
    while (Reader.ReadBoolean()) {
        QString name = Reader.ReadString();
        const bool offen = Reader.ReadBoolean();
        liste.emplace_back(std::move(name), offen);
    }
    return liste;
}

// Mirrors ReadPanelListe value for value; an empty list is written as a single false.
void WritePanelListe(TWriter &Writer, const TPanelListe &Liste)
{
    for (const auto &[name, offen] : Liste) {
        Writer.WriteBoolean(true);
        Writer.WriteString(name);
        Writer.WriteBoolean(offen);
    }
    Writer.WriteBoolean(false);
}

// ----- TFieldProps -----

namespace {

// The base lists as built, in the order of the file.
std::vector<TListenVorlage> BasisVorlagen()
{
    // The position of a list in this vector is its index everywhere else: 0 for groups up to 10
    // for graphic text. BaseList, the flags in FVorher and the stream follow the same order, so a
    // list can't be moved here alone.
    const TListenVorlage ende = EndVorlage();
    const auto mit = Verbunden;
    const auto flaeche = FlaechenVorlage;
    return {
        {{"FraLageGroesse", "Lage + Größe", true}, {"FraEinrastpunkt", "Einrastpunkt", true}},
        mit({{"FraBild", "Bild / Bild-Vignette", true},
             {"FraBildAusrichtung", "Bildausrichtung", true},
             {"FraSchatten", "Bildschatten", false}},
            ende),
        mit({{"FraRahmenFuellung", "Rahmen + Füllung", true},
             {"FraSchatten", "Objektschatten", false}},
            ende),
        mit({{"FraObjForm", "Art der Form", true},
             {"FraText", "Text", true},
             {"FraTextInfos", "Textformatierung", false},
             {"FraSchriftEffekte", "Schrifteffekte", false},
             {"FraSchrift", "Schrift", false}},
            flaeche("Formschatten")),
        mit({{"FraObjLinie", "Art + Muster der Linie", true}}, ende),
        mit({{"FraObjGrafik", "Grafik", true}}, flaeche("Objektschatten")),
        mit({{"FraObjObjekt", "Objekt (OLE)", true}}, flaeche("Objektschatten")),
        mit({{"FraObjRahmen", "Rahmen", true}, {"FraInnereFuellung", "Innere Füllung", false}},
            ende),
        mit({{"FraObjMengentext", "Text", true}}, flaeche("Objektschatten")),
        mit({{"FraObjShape", "Umriss der äußeren Form", true},
             {"FraText", "Text", true},
             {"FraSchrift", "Schrift", false},
             {"FraTextInfos", "Textformatierung", false},
             {"FraSchriftEffekte", "Schrifteffekte", false}},
            flaeche("Formschatten")),
        mit({{"FraObjGrafikText", "Text / Grafikschrift", true},
             {"FraTextFormatierung", "Textformatierung", false},
             {"FraTanzendeZeichen", "Tanzende Zeichen", false}},
            flaeche("Objektschatten")),
    };
}

// Flags of names the list holds go to the first entry of that name, as a made list takes them;
// other names change nothing.
void TakeFlags(TPanelListe &Liste, const TPanelListe &Gelesen)
{
    for (const auto &[name, offen] : Gelesen)
        for (auto &eintrag : Liste)
            if (eintrag.first == name) {
                // Only the flag is taken over; the names and their order stay those of the
                // template, which BaueListen relies on.
                eintrag.second = offen;
                break;
            }
}

} // namespace

// The result has one entry per template group in the same order, so that template and flags can be
// walked with one index.
TPanelListe VorlagenListe(const TListenVorlage &Vorlage)
{
    TPanelListe liste;
    for (const TGruppenVorlage &gruppe : Vorlage)
        liste.emplace_back(QString::fromLatin1(gruppe.Frame), gruppe.Offen);
    return liste;
}

// Liste is a copy of the caller's argument, so appending to it leaves the caller's template
// unchanged.
TListenVorlage Verbunden(TListenVorlage Liste, const TListenVorlage &Rest)
{
    Liste.insert(Liste.end(), Rest.begin(), Rest.end());
    return Liste;
}

TListenVorlage EndVorlage()
{
    // Position and snap point close these lists with their groups shut, while the list for groups,
    // which holds nothing else, starts with both open.
    return {{"FraLageGroesse", "Lage + Größe", false}, {"FraEinrastpunkt", "Einrastpunkt", false}};
}

// Yields four closed groups: border and fill, shadow, position and snap point. Only the shadow's
// caption differs between the callers, though the frame behind it is the same.
TListenVorlage FlaechenVorlage(const char *Schatten)
{
    return Verbunden(
        {{"FraRahmenFuellung", "Rahmen + Füllung", false}, {"FraSchatten", Schatten, false}},
        EndVorlage());
}

TFieldProps::TFieldProps()
    : FVorlagen(BasisVorlagen())
{
    // The flags exist before any frame does. Reading and writing settings works on them until
    // CreateGroups builds the real lists from them.
    for (const TListenVorlage &vorlage : FVorlagen)
        FVorher.push_back(VorlagenListe(vorlage));
}

TFieldProps::~TFieldProps()
{
    // Wrappers go with the registry; the frames, which the wrappers gave back, after them.
    if (TFraEigenschaften *panel = FraEigenschaften())
        panel->Clear(false);
    // The wrappers point at groups inside these lists, so the links are cut while both still
    // exist. This has to come before the registry is cleared, because the loop reaches each
    // wrapper through its record.
    for (TFieldPropGroups *liste :
         {&FPropGrp_Gruppe, &FPropGrp_Bild, &FPropGrp_Flaeche, &FPropGrp_Form, &FPropGrp_Linie,
          &FPropGrp_Grafik, &FPropGrp_Objekt, &FPropGrp_Rahmen, &FPropGrp_MengenText,
          &FPropGrp_Shape, &FPropGrp_GrafikText})
        for (int32_t i = 0; i < liste->Count(); ++i)
            if (TFraEigenschaft *wrapper = liste->Item(i)->Group()->GrpFrame())
                wrapper->ForgetFieldProp(liste->Item(i));
    // An object that never built its groups leaves the shared registry alone.
    if (FGroupsCreated)
        PropertyGroups().Clear();
    // Once their wrappers are gone these frames have no parent left to delete them. A frame that
    // was destroyed earlier has turned its QPointer null, and deleting null does nothing.
    for (const QPointer<QWidget> &frame : FAlleFrames)
        delete frame.data();
}

TFieldPropGroups *TFieldProps::BaseList(int32_t Index)
{
    // The table exists only in the const overload. The cast removes nothing but the const that
    // as_const added, since this object is not const here.
    return const_cast<TFieldPropGroups *>(std::as_const(*this).BaseList(Index));
}

const TFieldPropGroups *TFieldProps::BaseList(int32_t Index) const
{
    // The order must match BasisVorlagen, because templates, flags and lists are paired by index
    // alone. An index outside 0 to 10 gives null.
    const TFieldPropGroups *listen[]
        = {&FPropGrp_Gruppe,     &FPropGrp_Bild,   &FPropGrp_Flaeche,   &FPropGrp_Form,
           &FPropGrp_Linie,      &FPropGrp_Grafik, &FPropGrp_Objekt,    &FPropGrp_Rahmen,
           &FPropGrp_MengenText, &FPropGrp_Shape,  &FPropGrp_GrafikText};
    return Index >= 0 && Index < 11 ? listen[Index] : nullptr;
}

TFieldPropGroups *TFieldProps::PanelListe(int32_t Index)
{
    return BaseList(Index);
}

QWidget *TFieldProps::FrameNamens(const QString &Name) const
{
    // The QPointer is tested first, since a frame may have been deleted together with its owner.
    for (const QPointer<QWidget> &frame : FAlleFrames)
        if (frame && frame->objectName() == Name)
            return frame.data();
    return nullptr;
}

void TFieldProps::BaueListen(int32_t Von, int32_t Bis)
{
    // Von is included and Bis is not; the second condition stops at the last template even if Bis
    // is larger.
    for (int32_t l = Von; l < Bis && size_t(l) < FVorlagen.size(); ++l) {
        TFieldPropGroups *liste = PanelListe(l);
        const TListenVorlage &vorlage = FVorlagen[size_t(l)];
        const TPanelListe &flags = FVorher[size_t(l)];
        // The flag is taken by template position and not by the length of the list. A template
        // entry without a frame is left out without shifting the flags of those after it.
        for (size_t i = 0; i < vorlage.size(); ++i)
            if (QWidget *frame = FrameNamens(QString::fromLatin1(vorlage[i].Frame)))
                liste->Add(QString::fromUtf8(vorlage[i].Caption), frame, flags[i].second);
    }
}

// The frames are built only when they are first needed. Without an owner the result is false and
// ShowProps gives up.
bool TFieldProps::EnsureGroups()
{
    if (!FGroupsCreated && FGroupOwner)
        CreateGroups(FGroupOwner);
    return FGroupsCreated;
}

// Hint is changed for this one form only; for every other field, null included, the caller's text
// stands.
void FormDisabledHint(const TFeldBasis *Feld, QString &Hint)
{
    const auto *form = dynamic_cast<const TFeldForm *>(Feld);
    if (form && form->FFormType == ftDiagStreifen)
        Hint = ZweiZeilen("Option ist bei der Form", "\"Digonaler Streifen\" nicht verfügbar!");
}

// Counts the UTF-16 units above 32, so blanks and control characters don't count, and never
// returns less than 4. "Hallo Welt" gives 9, while "A b" gives 2 and is raised to 4. A null field
// or one without text also ends at 4.
int32_t FeldCharCount(const TFeldBasis *Feld)
{
    int32_t anzahl = 0;
    QString text;
    if (const auto *feld = dynamic_cast<const TFeldTextBasis *>(Feld))
        text = feld->Text();
    else if (const auto *grafik = dynamic_cast<const TFeldGrafikText *>(Feld))
        text = grafik->Text();
    for (const QChar zeichen : text)
        if (zeichen.unicode() > 32)
            ++anzahl;
    return std::max(anzahl, 4);
}

void TFieldProps::GetDisabledHint(QString &Hint)
{
    FormDisabledHint(FAktFeld, Hint);
}

// Reached from ShowProps for field types without a case of their own. Nothing is chosen here, so
// no list is shown for them.
void TFieldProps::ShowOtherProps(TFeldBasis *Feld)
{
    Q_UNUSED(Feld);
}

void TFieldProps::UpdateTextAlignment()
{
    // The frame pointer is null until CreateGroups has run, so it is tested along with the field's
    // type.
    if (FAktFeld && FAktFeld->FeldType() == ftGrafikText && FFraObjGrafikText)
        FFraObjGrafikText->UpdateAlignment();
}

void TFieldProps::Read(TReader &Reader)
{
    std::vector<TPanelListe> listen;
    // All lists are read before the first flag is changed, so a read that throws halfway leaves
    // the old state whole.
    for (int32_t i = 0; i < ListenAnzahl(); ++i)
        listen.push_back(ReadPanelListe(Reader));
    TakeListen(listen);
}

void TFieldProps::Write(TWriter &Writer) const
{
    for (int32_t i = 0; i < ListenAnzahl(); ++i) {
        // As long as the groups are not built, the flags read earlier are written back from
        // FVorher, so settings survive a session in which the panel never opened.
        if (FGroupsCreated)
            PanelListe(i)->Write(Writer);
        else
            WritePanelListe(Writer, FVorher[size_t(i)]);
    }
}

void TFieldProps::TakeListen(const std::vector<TPanelListe> &Listen)
{
    // Surplus lists are ignored and lists that are missing keep their present flags.
    for (int32_t i = 0; i < ListenAnzahl() && size_t(i) < Listen.size(); ++i) {
        if (FGroupsCreated)
            PanelListe(i)->TakeListe(Listen[size_t(i)]);
        else
            TakeFlags(FVorher[size_t(i)], Listen[size_t(i)]);
    }
}

void TFieldProps::CreateGroups(QWidget *Owner)
{
    if (FGroupsCreated)
        return;
    // Makes one hidden frame, stores it in its member and enters it in FAlleFrames, where
    // BaueListen looks it up by name. A name the frame gave itself is kept, so that name has to
    // equal the one in the templates.
    auto echt = [this, Owner]<class T>(T *&Frame, const char *Name) {
        Frame = new T(Owner);
        if (Frame->objectName().isEmpty())
            Frame->setObjectName(QString::fromLatin1(Name));
        Frame->hide();
        FAlleFrames.emplace_back(Frame);
    };
    echt(FFraInnereFuellung, "FraInnereFuellung");
    echt(FFraLageGroesse, "FraLageGroesse");
    echt(FFraRahmenFuellung, "FraRahmenFuellung");
    echt(FFraSchatten, "FraSchatten");
    echt(FFraSchrift, "FraSchrift");
    echt(FFraSchriftEffekte, "FraSchriftEffekte");
    echt(FFraText, "FraText");
    echt(FFraTextInfos, "FraTextInfos");
    echt(FFraTextFormatierung, "FraTextFormatierung");
    echt(FFraTanzendeZeichen, "FraTanzendeZeichen");
    echt(FFraBildAusrichtung, "FraBildAusrichtung");
    echt(FFraEinrastpunkt, "FraEinrastpunkt");
    // The member's name and the frame's differ here: the templates ask for "FraBild".
    echt(FFraObjBild, "FraBild");
    echt(FFraObjForm, "FraObjForm");
    echt(FFraObjLinie, "FraObjLinie");
    echt(FFraObjGrafik, "FraObjGrafik");
    echt(FFraObjObjekt, "FraObjObjekt");
    echt(FFraObjRahmen, "FraObjRahmen");
    echt(FFraObjMengentext, "FraObjMengentext");
    echt(FFraObjShape, "FraObjShape");
    echt(FFraObjGrafikText, "FraObjGrafikText");
    // The handlers reach into several frames at once, so all of them must exist by now.
    BindHandlers();
    BaueListen(0, 11);
    // Set last: from here on reading and writing use the built lists, and FVorher no longer
    // counts.
    FGroupsCreated = true;
}

void TFieldProps::ResetText()
{
    if (FAktFeld)
        FAktFeld->ResetTextChars();
}

// The handlers share one pattern: bring the field up to date where the frame hasn't done so, drop
// laid-out text if the change affects it, then let Aendern record the step and ask for a repaint.
// Calling Aendern too early would leave later changes to the field out of the new snapshot.
void TFieldProps::BindHandlers()
{
    auto umbruch = [this] {
        // Size and distance frames are shared by many field types, so the shown list decides
        // whether a quantity text has to wrap again.
        if (FPropGrp_Aktuell == &FPropGrp_MengenText && Hooks.MengenTextUmbruch)
            Hooks.MengenTextUmbruch();
    };
    FFraLageGroesse->OnAbstandChanged = [this, umbruch](QWidget *, float Wert) {
        if (!FAktFeld)
            return;
        FAktFeld->FAbstand = Wert;
        ResetText();
        umbruch();
        Aendern(QStringLiteral("(Textabstand geändert)"));
    };
    FFraLageGroesse->OnBereichChanged = [this, umbruch](TLayoutBereich *Bereich) {
        if (!FAktFeld)
            return;
        // A null area or the present one leaves the field where it is, yet the report is still
        // recorded as a change.
        if (Bereich && FAktFeld->Bereich() != Bereich)
            FAktFeld->SetBereich(Bereich);
        umbruch();
        Aendern(QStringLiteral("(Bereich geändert)"));
    };
    FFraLageGroesse->OnDrehungChanged = [this](QWidget *, float Wert) {
        if (!FAktFeld)
            return;
        FAktFeld->SetFldAngle(Wert);
        Aendern(QStringLiteral("(Drehung geändert)"));
    };
    FFraLageGroesse->OnGroesseChanged = [this, umbruch](QObject *) {
        if (!FAktFeld)
            return;
        FFraLageGroesse->GetInfos(FAktFeld);
        ResetText();
        umbruch();
        Aendern(QStringLiteral("(Größe geändert)"));
    };
    FFraLageGroesse->OnLageChanged = [this](QObject *) {
        if (!FAktFeld)
            return;
        FFraLageGroesse->GetLage(FAktFeld);
        Aendern(QStringLiteral("(Lage geändert)"));
    };
    FFraEinrastpunkt->OnChanged = [this](QObject *) {
        Aendern(QStringLiteral("(Einrastpunkt geändert)"));
    };
    FFraRahmenFuellung->OnChangeFuellung = [this](QObject *) {
        Aendern(QStringLiteral("(Füllung geändert)"));
    };
    FFraRahmenFuellung->OnChangeRahmen = [this](QObject *) {
        ResetText();
        Aendern(QStringLiteral("(Rahmen geändert)"));
    };
    FFraRahmenFuellung->OnChangeDrehen = [this](QObject *) {
        Aendern(QStringLiteral("(Drehung der Füllung / des Rahmens geändert)"));
    };
    // Every shadow group records the same text, whatever its caption.
    FFraSchatten->OnChange = [this](QObject *) {
        Aendern(QStringLiteral("(Objektschatten geändert)"));
    };
    FFraSchrift->OnChange = [this](QObject *) {
        // Only text fields know a parent font; for others the cast gives null and just the change
        // is recorded.
        if (auto *feld = dynamic_cast<TFeldTextBasis *>(FAktFeld))
            feld->SetUseParentFont(FFraSchrift->AktUseParentFont());
        ResetText();
        Aendern(QStringLiteral("(Schrift geändert)"));
    };
    FFraText->OnChange = [this](QObject *) {
        Aendern(QStringLiteral("(Text geändert)"));
    };
    FFraTextInfos->OnChange = [this](QObject *) {
        ResetText();
        // The memo in the text frame follows the new horizontal alignment, so that typing looks
        // like the result. Notes fields are exempt.
        if (FAktFeld && FAktFeld->FeldType() != ftNotizen)
            if (auto *feld = dynamic_cast<TFeldTextBasis *>(FAktFeld); feld && FFraText->MmText)
                FFraText->MmText->SetAlignment(
                    MemoAusrichtung(feld->TextInfo().GetHorzAlignment()));
        Aendern(QStringLiteral("(Textformatierung geändert)"));
        // The hook runs after Aendern, so the step has been recorded before anything acts on the
        // text rectangle.
        if (Hooks.CheckTextRect)
            Hooks.CheckTextRect();
    };
    FFraTextInfos->OnTextAusrChanged = [this](QObject *) {
        UpdateTextAlignment();
    };
    FFraTextInfos->OnGetDisabledText = [this](QObject *, QWidget *, QString &Hint) {
        GetDisabledHint(Hint);
    };
    FFraTextFormatierung->OnChangeFormat = [this](QObject *) {
        ResetText();
        Aendern(QStringLiteral("(Textformatierung geändert)"));
        if (Hooks.CheckTextPath)
            Hooks.CheckTextPath();
    };
    FFraTextFormatierung->OnTextAusrChanged = [this](QObject *) {
        UpdateTextAlignment();
    };
    FFraInnereFuellung->OnChanged = [this](QObject *) {
        Aendern(QStringLiteral("(innere Füllung geändert)"));
    };
    FFraSchriftEffekte->OnChange = [this](QObject *) {
        ResetText();
        Aendern(QStringLiteral("(Schrifteffekte geändert)"));
    };
    FFraSchriftEffekte->OnGetCharCount = [this](QObject *) {
        return GetCharCount();
    };
    FFraTanzendeZeichen->OnChangeZeichen = [this](QObject *) {
        Aendern(QStringLiteral("(\"Tanzende Zeichen\" geändert)"));
    };
    FFraTanzendeZeichen->OnGetCharCount = [this](QObject *) {
        return GetCharCount();
    };
    FFraBildAusrichtung->OnChanged = [this](QObject *) {
        Aendern(QStringLiteral("(Bild / Bild-Vignette geändert)"));
    };
    FFraObjBild->OnChanged = [this](QObject *) {
        Aendern(QStringLiteral("(Bild / Bild-Vignette geändert)"));
    };
    auto status = [this] {
        // The status text is asked for after Aendern and so describes the field as changed.
        if (FAktFeld && Hooks.ShowStatus)
            Hooks.ShowStatus(FAktFeld->StatusText());
    };
    FFraObjForm->OnFormChanged = [this, status](QObject *) {
        Aendern(QStringLiteral("(Form geändert)"));
        status();
    };
    FFraObjLinie->OnLinieChanged = [this, status](QObject *) {
        Aendern(QStringLiteral("(Linienart geändert)"));
        status();
    };
    FFraObjRahmen->OnRahmenChanged = [this, status](QObject *) {
        Aendern(QStringLiteral("(Rahmenart geändert)"));
        status();
    };
    FFraObjLinie->OnMusterChanged = [this](QObject *) {
        Aendern(QStringLiteral("(Linienmuster geändert)"));
    };
    FFraObjGrafik->OnGrafikChanged = [this](QObject *) {
        Aendern(QStringLiteral("(Grafik geändert)"));
    };
    FFraObjObjekt->OnObjektChanged = [this](QObject *) {
        Aendern(QStringLiteral("(Objekt geändert)"));
    };
    FFraObjMengentext->OnTextChanged = [this](QObject *) {
        Aendern(QStringLiteral("(Text geändert)"));
    };
    // The quantity text re-wraps when the message arrives, after the size change is through.
    if (!Hooks.MengenTextUmbruch)
        Hooks.MengenTextUmbruch = [frame = QPointer<TFraObjMengentext>(FFraObjMengentext)] {
            // A hook that was set beforehand is kept. The lambda holds a QPointer, which turns
            // null when the frame is deleted, and not a plain pointer that would dangle.
            PostMengenTextUmbruch(frame);
        };
    FFraObjShape->OnShapeChanged = [this](QObject *) {
        Aendern(QStringLiteral("(Äußere Form geändert)"));
    };
    FFraObjGrafikText->OnGrafikTextChanged = [this](QObject *) {
        Aendern(QStringLiteral("(Grafiktext geändert)"));
    };
    // The object frame names the stored object's class in its caption bar itself.
    FFraObjObjekt->OnChangeCaption = [](QObject *, const QString &Caption) {
        // The wrapper is looked up at every call, because it doesn't exist yet while the handlers
        // are bound: BaueListen creates it afterwards.
        if (TPropertyGroup *group = PropertyGroups().Find(QStringLiteral("FraObjObjekt")))
            if (TFraEigenschaft *wrapper = group->GrpFrame())
                wrapper->ChangeCaption(Caption);
    };
}

Qt::Alignment MemoAusrichtung(StringAlignment Ausrichtung)
{
    switch (Ausrichtung) {
    case StringAlignmentNear:
        return Qt::AlignLeft;
    case StringAlignmentFar:
        return Qt::AlignRight;
    default:
        return Qt::AlignHCenter;
    }
}

// The frame has already changed the field when this runs, so the state to undo to comes from the
// snapshot taken before. If a rotation goes from 0 to 30 and then to 45, the first call hands over
// 0 and refreshes the snapshot to 30, and the second hands over 30.
void TFieldProps::Aendern(const QString &Text)
{
    if (!FAktFeld)
        return;
    if (TUndoRedo *undo = UndoRedo()) {
        if (FGruppenStand) {
            // RefreshSnapshot made this entry with no text, as the kind of change is known only
            // now. The move empties FGruppenStand, and the refresh below prepares the next entry.
            FGruppenStand->FText = Text;
            undo->AddUndo(std::move(FGruppenStand), true);
        } else if (FOldFeld) {
            undo->AddUndoChanged(Text, FOldFeld.get(), true);
        }
    }
    // Must follow the undo step. Refreshed earlier, the snapshot would already hold the new values
    // and undoing would bring nothing back.
    RefreshSnapshot();
    FAktFeld->FreeShowBitmap();
    FAktFeld->Invalidate();
    SetLayoutGeaendert(true);
}

void TFieldProps::RefreshSnapshot()
{
    // Values are copied only between fields of the same type. A clone left from a field of another
    // type is not overwritten.
    if (FAktFeld && FOldFeld && FOldFeld->FeldType() == FAktFeld->FeldType())
        FOldFeld->CopyValues(*FAktFeld);
    // A group's clone holds no members, and a change of the group moves or sizes them: its
    // state is kept as a whole entry, members included.
    if (FAktFeld && FAktFeld->FeldType() == ftGruppe)
        FGruppenStand = CreateUndoField(uaFldGroupChanged, FAktFeld, QString());
    else
        FGruppenStand.reset();
}

void TFieldProps::CommitPending()
{
    // Committing makes the frames report changes, and their handlers may lead back here. The flag
    // turns such a nested call into a no-op.
    if (!FAktFeld || FCommitting)
        return;
    FCommitting = true;
    struct TZurueck
    {
        bool &Flag;
        // The destructor clears the flag on every way out, including the early return below and an
        // exception.
        ~TZurueck() { Flag = false; }
    } zurueck {FCommitting};
    // Only the frames of the list shown hold the shown field; others may still name a field
    // that is gone.
    if (!FPropGrp_Aktuell)
        return;
    CommitOtherPending();
    for (int32_t i = 0; i < FPropGrp_Aktuell->Count(); ++i) {
        QWidget *frame = FPropGrp_Aktuell->Item(i)->Group()->PropFrame();
        if (!frame)
            continue;
        // These frames can hold input they haven't reported yet, and each is asked by its own
        // method. A new frame with delayed input needs a branch here, or its last entry is lost
        // when the field changes.
        if (frame == FFraText)
            FFraText->CommitText();
        else if (frame == FFraSchriftEffekte)
            FFraSchriftEffekte->CommitPending();
        else if (frame == FFraTanzendeZeichen)
            FFraTanzendeZeichen->CommitPending();
        else if (frame == FFraObjBild)
            FFraObjBild->CommitPending();
        else if (frame == FFraObjMengentext)
            FFraObjMengentext->CommitPending();
        else if (frame == FFraObjGrafikText)
            FFraObjGrafikText->CommitPending();
    }
    // A number is typed into the input that has the focus; leaving any other took it over
    // already. Only an input of a frame of the shown list belongs to the shown field.
    QWidget *panel = FraEigenschaften();
    // focusWidget of the window also names the input that had the focus last while the window is
    // inactive, so a number is not lost when another window is in front.
    QWidget *fokus = panel ? panel->window()->focusWidget() : nullptr;
    TCustomInput *input = nullptr;
    QWidget *frame = nullptr;
    // Climbs from the focused widget towards the window. The nearest TCustomInput is noted first,
    // because the focus may sit on a child inside it; after that the first ancestor that is a
    // frame of the shown list ends the search.
    for (QWidget *w = fokus; w; w = w->parentWidget()) {
        if (!input)
            input = qobject_cast<TCustomInput *>(w);
        for (int32_t i = 0; input && !frame && i < FPropGrp_Aktuell->Count(); ++i)
            if (FPropGrp_Aktuell->Item(i)->Group()->PropFrame() == w)
                frame = w;
        if (frame)
            break;
    }
    // Without a change, or in a disabled input, EditExit is not called and so no undo step arises
    // from merely having the focus.
    if (input && frame && input->Changed() && input->isEnabled())
        input->EditExit();
}

// Has to be called while the field is still alive, because ShowPropsClear first commits pending
// input into it. Other fields and null leave the panel as it is.
void TFieldProps::FeldGeht(const TFeldBasis *Feld)
{
    if (Feld && Feld == FAktFeld)
        ShowPropsClear(false);
}

void TFieldProps::LoadTitel(TFeldBasis *Feld)
{
    if (TFraEigenschaften *panel = FraEigenschaften())
        panel->SetFeld(Feld);
}

void TFieldProps::LoadLage(TFeldBasis *Feld, const QString &AbstandLabel)
{
    FFraLageGroesse->SetFeld(Feld, AbstandLabel);
    FFraEinrastpunkt->SetFeld(Feld);
}

void TFieldProps::LoadFlaeche(TFeldBasis *Feld)
{
    // A field that is no TFeldFlaeche skips the fill frame, but its shadow is loaded all the same.
    // Feld must not be null.
    if (auto *flaeche = dynamic_cast<TFeldFlaeche *>(Feld))
        FFraRahmenFuellung->SetFeld(flaeche);
    FFraSchatten->SetInfos(&Feld->Schatten());
}

void TFieldProps::LoadTextFeld(TFeldBasis *Feld, const QString &Prompt)
{
    auto *feld = dynamic_cast<TFeldTextBasis *>(Feld);
    if (!feld)
        return;
    // The text frame also gets the font and text format frames, which are filled with the same
    // field's data further down.
    FFraText->SetInfos(feld, FFraSchrift, Prompt, FFraTextInfos);
    LoadFlaeche(Feld);
    // The area's font is read, never written, through the frame.
    auto *elternSchrift = feld->Bereich()
        ? const_cast<TFontInfo *>(&feld->Bereich()->GetCurrentFontInfo())
        : nullptr;
    // The frames receive the addresses of the field's own records, so the field has to stay alive
    // while it is shown; FeldGeht clears the panel before it goes.
    FFraSchrift->SetInfos(&feld->DefinedFontInfo(), elternSchrift,
                          QStringLiteral("Objektschrift auswählen:"), feld->Text(),
                          feld->UseParentFont());
    FFraSchriftEffekte->SetInfos(&feld->SchriftInfo());
    // Three text directions are open to every text field, and the deformed one is added for shapes
    // only.
    TTextRichtungen erlaubt {trKreisfoermig, trGeschwungen, trFormFuellung};
    if (Feld->FeldType() == ftShape)
        erlaubt.Include(trDeformiert);
    FFraTextInfos->SetInfos(&feld->TextInfo(), erlaubt);
    FFraTextInfos->TextChanged(feld->Text());
}

// Works on the list still set in FPropGrp_Aktuell, so it must run before that pointer changes.
// Wrappers are only hidden and keep their place in the panel for the next showing.
void TFieldProps::HideGroups()
{
    if (!FPropGrp_Aktuell)
        return;
    for (int32_t i = 0; i < FPropGrp_Aktuell->Count(); ++i)
        if (TFraEigenschaft *wrapper = FPropGrp_Aktuell->Item(i)->Group()->GrpFrame())
            wrapper->hide();
}

void TFieldProps::ShowGroups(TFieldPropGroups &Liste)
{
    TFraEigenschaften *panel = FraEigenschaften();
    if (!panel)
        return;
    QWidget *inhalt = panel->Inhalt();
    int32_t oben = 0;
    for (int32_t i = 0; i < Liste.Count(); ++i) {
        TFieldPropGroup *group = Liste.Item(i);
        TFraEigenschaft *wrapper = group->Group()->GrpFrame();
        if (!wrapper)
            continue;
        // In Qt setParent hides the widget, so it is called only when the parent really differs.
        // It comes before SetFieldProp because a wrapper restacks the panel only when it already
        // stands in the content.
        if (wrapper->parentWidget() != inhalt)
            wrapper->setParent(inhalt);
        // May open or close the wrapper, so the height is read only after it. With an open first
        // group of 134 pixels and a closed second of 22, the tops are 0 and 134, and a third
        // starts at 156.
        wrapper->SetFieldProp(group);
        wrapper->setGeometry(0, oben, TFraEigenschaften::ClientBreite, wrapper->height());
        wrapper->show();
        oben += wrapper->height();
        // Needed even after SetFieldProp: with an unchanged flag SetOpen returns early, and the
        // frame may still be hidden from its creation or from another list.
        if (QWidget *frame = group->Group()->PropFrame())
            frame->setVisible(group->Open());
    }
    panel->Restack();
}

void TFieldProps::Reorder()
{
    if (TFraEigenschaften *panel = FraEigenschaften())
        panel->Restack();
}

void TFieldProps::ShowProps(TFeldBasis *Feld)
{
    TFraEigenschaften *panel = FraEigenschaften();
    // EnsureGroups stands last in the condition, so the frames are not built for a missing or
    // hidden panel.
    if (!panel || panel->isHidden() || !EnsureGroups())
        return;
    if (!Feld) {
        ShowPropsClear(false);
        return;
    }
    // What was typed belongs to the field it was typed for.
    CommitPending();
    // Fields are compared by ID and not by address. For the same ID the wrappers stay visible and
    // the existing clone is reused, but the pointer is still taken over because the object may be
    // a different one.
    if (!FAktFeld || FAktFeld->ID() != Feld->ID()) {
        HideGroups();
        TFelder *felder = AktFelder();
        // Without a field list there is no clone, and changes to a field that is no group then
        // leave no undo entry.
        FOldFeld = felder ? felder->CloneFeld(Feld) : nullptr;
        FAktFeld = Feld;
        RefreshSnapshot();
    } else {
        FAktFeld = Feld;
        RefreshSnapshot();
    }
    panel->UnsetClipboadViewer();
    // With no current list CommitPending returns early, so loading the frames can't write
    // half-loaded input into the new field. It stays null for types that have no case.
    FPropGrp_Aktuell = nullptr;
    LoadTitel(Feld);
    // The frames are shared between types, so each case has to load all frames of the list it
    // picks; one left out would still show the previous field. Position and snap point are loaded
    // after the switch, as all lists contain them.
    switch (Feld->FeldType()) {
    case ftGruppe:
        FPropGrp_Aktuell = &FPropGrp_Gruppe;
        break;
    case ftBild:
        if (auto *bild = dynamic_cast<TFeldBild *>(Feld)) {
            FFraObjBild->SetInfos(&bild->Bild(), true);
            FFraBildAusrichtung->SetInfos(bild);
        }
        // The picture list has the shadow but no border and fill, so LoadFlaeche is not used here.
        FFraSchatten->SetInfos(&Feld->Schatten());
        FPropGrp_Aktuell = &FPropGrp_Bild;
        break;
    case ftFlaeche:
        LoadFlaeche(Feld);
        FPropGrp_Aktuell = &FPropGrp_Flaeche;
        break;
    case ftForm:
        FFraObjForm->SetInfos(dynamic_cast<TFeldForm *>(Feld), FFraTextInfos, FFraLageGroesse);
        LoadTextFeld(
            Feld,
            ZweiZeilen("Geben Sie hier den Text ein,", "der innerhalb der Form erscheinen soll."));
        FPropGrp_Aktuell = &FPropGrp_Form;
        break;
    case ftLinie:
        FFraObjLinie->SetInfos(dynamic_cast<TFeldLinie *>(Feld));
        FPropGrp_Aktuell = &FPropGrp_Linie;
        break;
    case ftGrafik:
        FFraObjGrafik->SetInfos(dynamic_cast<TFeldGrafik *>(Feld));
        LoadFlaeche(Feld);
        FPropGrp_Aktuell = &FPropGrp_Grafik;
        break;
    case ftObjekt:
        FFraObjObjekt->SetInfos(dynamic_cast<TFeldObjekt *>(Feld));
        LoadFlaeche(Feld);
        FPropGrp_Aktuell = &FPropGrp_Objekt;
        break;
    case ftDynRahmen:
        FFraObjRahmen->SetInfos(dynamic_cast<TFeldRahmen *>(Feld), FFraInnereFuellung);
        FFraInnereFuellung->SetInfos(dynamic_cast<TFeldRahmen *>(Feld));
        FPropGrp_Aktuell = &FPropGrp_Rahmen;
        break;
    case ftMengenText:
        FFraObjMengentext->SetInfos(dynamic_cast<TFeldMengenText *>(Feld));
        LoadFlaeche(Feld);
        FPropGrp_Aktuell = &FPropGrp_MengenText;
        break;
    case ftShape:
        FFraObjShape->SetInfos(dynamic_cast<TFeldShape *>(Feld));
        LoadTextFeld(Feld,
                     ZweiZeilen("Geben Sie hier den Text ein,",
                                "der innerhalb des Shapes erscheinen soll."));
        FPropGrp_Aktuell = &FPropGrp_Shape;
        break;
    case ftGrafikText:
        if (auto *feld = dynamic_cast<TFeldGrafikText *>(Feld)) {
            FFraObjGrafikText->SetInfos(feld, FFraTextFormatierung);
            FFraTextFormatierung->SetInfos(&feld->TextInfo());
        }
        FFraTanzendeZeichen->SetInfos(dynamic_cast<TFeldGrafikText *>(Feld));
        LoadFlaeche(Feld);
        FPropGrp_Aktuell = &FPropGrp_GrafikText;
        break;
    default:
        ShowOtherProps(Feld);
        break;
    }
    if (FPropGrp_Aktuell) {
        // Loading comes before ShowGroups, so the frames already carry the new field's values when
        // they appear.
        LoadLage(Feld,
                 Feld->FeldType() == ftDynRahmen ? QStringLiteral("Abstand des Rahmens zum Rand:")
                                                 : QString());
        ShowGroups(*FPropGrp_Aktuell);
        GroupsShown();
    }
}

// The order matters: committing needs field and list, hiding needs the list, and only then are
// both pointers dropped. With FAktFeld null the next ShowProps makes a fresh clone even for the
// same field.
void TFieldProps::ShowPropsClear(bool Grouped)
{
    CommitPending();
    HideGroups();
    if (TFraEigenschaften *panel = FraEigenschaften())
        panel->Clear(Grouped);
    FAktFeld = nullptr;
    FPropGrp_Aktuell = nullptr;
}

void TFieldProps::UpdateProps()
{
    TEditHelper *edit = EditHelper();
    const int32_t anzahl = edit ? edit->SelCount() : 0;
    // Exactly one selected field is shown. With none the panel is cleared with false, with two or
    // more with true.
    if (anzahl == 1)
        ShowProps(edit->GetSelItem(0));
    else
        ShowPropsClear(anzahl > 0);
}

void TFieldProps::UpdateLageGroesse()
{
    // The field moved or changed size outside the panel: the next panel change starts from here.
    RefreshSnapshot();
    // The snapshot above is refreshed even when no list is shown; only the frames are skipped
    // here.
    if (!FPropGrp_Aktuell || !FAktFeld)
        return;
    FFraLageGroesse->Update();
    if (TFraEigenschaften *panel = FraEigenschaften())
        panel->UpdateName();
}

void TFieldProps::UpdateTextFormatierung(TTextInfo &TextInfo)
{
    // Can be called before the frames are built, when the pointer is still null.
    if (FFraTextFormatierung)
        FFraTextFormatierung->SetInfos(&TextInfo);
}

int32_t TFieldProps::GetCharCount() const
{
    return FeldCharCount(FAktFeld);
}

} // namespace opv
