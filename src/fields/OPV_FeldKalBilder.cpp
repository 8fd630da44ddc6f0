/*
 * Holds one picture, graphic or object field per month and shows the one for the current month,
 * shifted by a stored offset. The months are owned in FBilder with index 0 for January, while
 * month numbers run from 1, so the two differ by one throughout. Files come in through several
 * loaders that differ in which months they may fill and whether they replace what is there.
 * Painting goes through a cached bitmap, which changes to the pictures or the offset must free.
 * For alignment the field stands in for its visible picture, so the picture rectangles are renewed
 * after each move or change of size made here. The stream keeps the months in fixed order without
 * a count.
 */
#include "fields/OPV_FeldKalBilder.h"

#include "base/LeseVersion.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "calendar/OPV_KalenderStuff.h"
#include "controls/Status.h"
#include "document/EditorState.h"
#include "document/FeldSchatten.h"
#include "document/Felder.h"
#include "fields/FeldBild.h"
#include "fields/FeldGrafik.h"
#include "fields/FeldObjekt.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "pictures/BildInfo.h"
#include "pictures/BildSchalter.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

constexpr ARGB PlatzhalterLinie = 0xFF808080u;
constexpr float PlatzhalterLinienBreite = 5;
constexpr ARGB PlatzhalterText = 0xFFFF0000u;
constexpr float PlatzhalterSchrift = 12;

// Written in the form EndungIn expects: lower case, each entry with its dot, and no dot at the
// end, since EndungIn adds that one itself.
const QString BildEndungen = QStringLiteral(".jpg.jpeg.png.tif.tiff.bmp");
const QString GrafikEndungen = QStringLiteral(".wmf.emf");

// False for a NaN as well, because each comparison with it fails; infinite sizes are caught by
// isfinite.
bool HatAusdehnung(const TGPRectF &R)
{
    return R.Width > 0 && R.Height > 0 && std::isfinite(R.Width) && std::isfinite(R.Height);
}

// The month 1..12 a file's name starts with, else 0.
int32_t MonatAusName(const QString &Datei)
{
    const QString name = QFileInfo(Datei).fileName();
    bool ok = false;
    // Two characters must form the number: "07-Juli.jpg" gives 7, but "7-Juli.jpg" gives 0 because
    // "7-" is no number. "13-x.jpg" is a number without a month and gives 0 too.
    const int32_t monat = name.left(2).toInt(&ok);
    return ok && monat >= 1 && monat <= 12 ? monat : 0;
}

// Whether an extension, in lower case with its dot, is one of a list written as ".a.b.c": whole
// entries only, so ".jp" is none of ".jpg".
bool EndungIn(const QString &Datei, const QString &Liste)
{
    const QString endung = QFileInfo(Datei).suffix().toLower();
    if (endung.isEmpty())
        return false;
    // The dot added at the end closes the last entry, so "bmp" is found as ".bmp." like all the
    // others.
    return (Liste + QLatin1Char('.')).contains(QLatin1Char('.') + endung + QLatin1Char('.'));
}

} // namespace

TFeldKalBilder::TFeldKalBilder(TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
    : TFeldFlaeche(ftKalBilder, Bereich, PosX, PosY, Preview)
{
}

TFeldKalBilder::TFeldKalBilder(const TFeldKalBilder &Source,
                               TCopyKind Kind,
                               float OffsetX,
                               float OffsetY)
    : TFeldFlaeche(Source, Kind, OffsetX, OffsetY)
{
    // The base constructor has copied only the part of TFeldFlaeche. The months are still empty
    // here, so each one is made anew and the copy shares no field with its source.
    CopyKalBilderValues(Source);
}

TFeldKalBilder::~TFeldKalBilder() = default;

std::unique_ptr<TFeldKalBilder> TFeldKalBilder::AusDateien(
    const QStringList &Dateien, TLayoutBereich *Bereich, TPreview *Preview, float PosX, float PosY)
{
    auto feld = std::make_unique<TFeldKalBilder>(Bereich, Preview, PosX, PosY);
    feld->FuelleAusDateien(Dateien);
    // Set whether or not a file could be loaded; a caller who needs to know asks Empty().
    feld->FIstNeu = false;
    return feld;
}

// ----- months -----

int32_t TFeldKalBilder::GezeigterMonat(int32_t Monat, int32_t Offset)
{
    // Any stored offset, however far outside the editor's range, gives a month.
    const int64_t m = (int64_t(Monat) - 1 + Offset) % 12;
    // The remainder can be negative in C++, hence the added 12. January with offset -1 gives -1,
    // then 11, so month 12; November with offset 3 gives 13 % 12 = 1, so month 2.
    return int32_t(m < 0 ? m + 12 : m) + 1;
}

// Follows the current date, so the answer can change while the program runs; Paint compares it
// with the month of its bitmap for that reason.
int32_t TFeldKalBilder::AktMonat() const
{
    return GezeigterMonat(CurrentDate().Month, FMonOffset);
}

void TFeldKalBilder::SetMonOffset(int32_t Value)
{
    FMonOffset = Value;
    FreeShowBitmap();
}

// Takes the index, not the month number. Outside the range it gives null, so callers can pass the
// result straight to dynamic_cast. The field keeps ownership.
TFeldBasis *TFeldKalBilder::Bilder(int32_t Index) const
{
    return Index >= 0 && Index < AnzBilder ? FBilder[size_t(Index)].get() : nullptr;
}

// Takes ownership and deletes the former field of that month; null empties the month. With an
// index out of range the handed-over field is deleted, too.
void TFeldKalBilder::SetBild(int32_t Index, std::unique_ptr<TFeldBasis> Feld)
{
    if (Index < 0 || Index >= AnzBilder)
        return;
    FBilder[size_t(Index)] = std::move(Feld);
    // A new picture does not know its place yet, and the alignment functions read PicRect without
    // waiting for a paint.
    if (auto *bild = dynamic_cast<TFeldBild *>(FBilder[size_t(Index)].get()))
        bild->UpdatePicRect(GetInnerRect());
    FreeShowBitmap();
}

// Passes ownership to the caller and leaves the month empty.
std::unique_ptr<TFeldBasis> TFeldKalBilder::TakeBild(int32_t Index)
{
    if (Index < 0 || Index >= AnzBilder)
        return nullptr;
    FreeShowBitmap();
    return std::move(FBilder[size_t(Index)]);
}

bool TFeldKalBilder::Empty() const
{
    return std::none_of(FBilder.begin(), FBilder.end(), [](const auto &f) { return bool(f); });
}

// Collects indices from 0 in ascending order, the form in which LoadFromFiles takes its list of
// months.
bool TFeldKalBilder::GetUnusedMonths(std::vector<int32_t> &Liste) const
{
    Liste.clear();
    for (int32_t i = 0; i < AnzBilder; ++i)
        if (!FBilder[size_t(i)])
            Liste.push_back(i);
    return !Liste.empty();
}

// Takes the unused months and names the others, turning indices into month numbers: for {0, 2} the
// text starts with "2, 4, 5".
QString TFeldKalBilder::ShowUsed(const std::vector<int32_t> &Liste)
{
    QStringList nummern;
    for (int32_t i = 0; i < AnzBilder; ++i)
        if (std::find(Liste.begin(), Liste.end(), i) == Liste.end())
            nummern << QString::number(i + 1);
    return nummern.join(QStringLiteral(", "));
}

void TFeldKalBilder::ExchangeBilder(int32_t Source, int32_t Target)
{
    if (Source < 0 || Source >= AnzBilder || Target < 0 || Target >= AnzBilder)
        return;
    std::swap(FBilder[size_t(Source)], FBilder[size_t(Target)]);
    FreeShowBitmap();
}

// Takes one month out and puts it in at Target; those between move up by one place, unlike
// ExchangeBilder, which touches two only. In A B C D E a move from 1 to 3 gives A C D B E, and one
// from 3 to 1 gives A D B C E.
void TFeldKalBilder::MoveBilder(int32_t Source, int32_t Target)
{
    if (Source < 0 || Source >= AnzBilder || Target < 0 || Target >= AnzBilder || Source == Target)
        return;
    auto first = FBilder.begin();
    if (Source < Target)
        std::rotate(first + Source, first + Source + 1, first + Target + 1);
    else
        std::rotate(first + Target, first + Source, first + Source + 1);
    FreeShowBitmap();
}

// Carries the properties of one picture over to the other months. Only TFeldBild takes part: if
// the source is empty or of another kind nothing happens, and graphics and objects among the
// targets are passed over.
void TFeldKalBilder::UpdateAlleBilder(int32_t From)
{
    const auto *quelle = dynamic_cast<const TFeldBild *>(Bilder(From));
    if (!quelle)
        return;
    for (int32_t i = 0; i < AnzBilder; ++i) {
        auto *bild = dynamic_cast<TFeldBild *>(FBilder[size_t(i)].get());
        if (i != From && bild)
            bild->CopyProperties(*quelle);
    }
    FreeShowBitmap();
}

// Decides whether a list of files is numbered. It is looser than MonatAusName: "13-x.jpg" counts
// as numbered here but gets no month later, so that file is skipped.
bool TFeldKalBilder::IsIndexed(const QString &Dateiname)
{
    const QString name = QFileInfo(Dateiname).fileName();
    if (name.size() < 3 || name[2] != QLatin1Char('-'))
        return false;
    bool ok = false;
    const int32_t zahl = name.left(2).toInt(&ok);
    return ok && zahl > 0;
}

// Chooses the kind of field by the extension alone and gives null for an unknown extension or a
// file that yields no picture, so callers can leave the month as it was.
std::unique_ptr<TFeldBasis> TFeldKalBilder::FeldAusDatei(const QString &Datei) const
{
    if (EndungIn(Datei, BildEndungen)) {
        auto bild = std::make_unique<TFeldBild>(nullptr, FPreview, 0, 0);
        if (!bild->LoadFromFile(Datei))
            return nullptr;
        bild->FIstNeu = false;
        return bild;
    }
    if (EndungIn(Datei, GrafikEndungen)) {
        if (!QFileInfo(Datei).isFile())
            return nullptr;
        auto grafik = std::make_unique<TFeldGrafik>(nullptr, FPreview, 0, 0, Datei);
        if (!grafik->HasGraphic())
            return nullptr;
        grafik->FIstNeu = false;
        return grafik;
    }
    return nullptr;
}

void TFeldKalBilder::FuelleAusDateien(const QStringList &Dateien)
{
    if (Dateien.isEmpty())
        return;
    // The first file decides for the whole list whether numbers or the order count.
    if (IsIndexed(Dateien.front())) {
        for (const QString &datei : Dateien) {
            const int32_t monat = MonatAusName(datei);
            // Months already filled are kept, so of two files with the same number the first that
            // loads wins. LoadFromFiles does the opposite and replaces.
            if (monat > 0 && !FBilder[size_t(monat - 1)]) {
                auto bild = std::make_unique<TFeldBild>(nullptr, FPreview, 0, 0);
                if (bild->LoadFromFile(datei))
                    FBilder[size_t(monat - 1)] = std::move(bild);
            }
            // One step for each file, also for those skipped, so that the progress matches the
            // number of files.
            if (FrmStatus)
                FrmStatus->OneStep();
        }
    } else {
        int32_t monat = 0;
        for (const QString &datei : Dateien) {
            if (monat >= AnzBilder)
                break;
            auto bild = std::make_unique<TFeldBild>(nullptr, FPreview, 0, 0);
            if (bild->LoadFromFile(datei))
                FBilder[size_t(monat)] = std::move(bild);
            // Each file uses up its month even when it cannot be loaded: if the third one fails,
            // the fourth still goes to April.
            ++monat;
            if (FrmStatus)
                FrmStatus->OneStep();
        }
    }
    FreeShowBitmap();
}

// The names give the months. Occupied ones are replaced, so of two files with the same number the
// last that loads stays, and both are counted. A file that fails leaves the old picture in place.
int32_t TFeldKalBilder::LoadFromFiles(const QStringList &Dateien)
{
    int32_t gesetzt = 0;
    for (const QString &datei : Dateien) {
        const int32_t monat = MonatAusName(datei);
        if (monat == 0)
            continue;
        if (auto feld = FeldAusDatei(datei)) {
            FBilder[size_t(monat - 1)] = std::move(feld);
            ++gesetzt;
        }
    }
    FreeShowBitmap();
    return gesetzt;
}

int32_t TFeldKalBilder::LoadFromFiles(const QStringList &Dateien,
                                      const std::vector<int32_t> &Monate)
{
    size_t naechster = 0;
    int32_t gesetzt = 0;
    for (const QString &datei : Dateien) {
        // Ends when the given months are used up; without a list the months are filled from the
        // first on until all are set.
        if (gesetzt >= AnzBilder || (!Monate.empty() && naechster >= Monate.size()))
            break;
        if (!EndungIn(datei, BildEndungen) && !EndungIn(datei, GrafikEndungen))
            continue;
        // The months are indices here. With {4, 7} the first loadable file goes to May and the
        // second to August.
        const int32_t monat = Monate.empty() ? int32_t(naechster) : Monate[naechster];
        if (monat < 0 || monat >= AnzBilder) {
            ++naechster;
            continue;
        }
        // Unlike in FuelleAusDateien, a file that cannot be loaded does not use up its month; the
        // next file gets it.
        if (auto feld = FeldAusDatei(datei)) {
            FBilder[size_t(monat)] = std::move(feld);
            ++naechster;
            ++gesetzt;
        }
    }
    FreeShowBitmap();
    return gesetzt;
}

// ----- copying -----

void TFeldKalBilder::CopyKalBilderValues(const TFeldKalBilder &Source)
{
    FMonOffset = Source.FMonOffset;
    AlleBilder = Source.AlleBilder;
    for (size_t i = 0; i < FBilder.size(); ++i) {
        const TFeldBasis *quelle = Source.FBilder[i].get();
        if (!quelle) {
            FBilder[i].reset();
            continue;
        }
        // A field of the same kind is kept and only takes the new values. One of another kind
        // cannot hold them and is replaced by an empty field of the source's kind, made with this
        // field's own preview.
        if (!FBilder[i] || FBilder[i]->FeldType() != quelle->FeldType()) {
            switch (quelle->FeldType()) {
            case ftBild:
                FBilder[i] = std::make_unique<TFeldBild>(nullptr, FPreview, 0, 0);
                break;
            case ftGrafik:
                FBilder[i] = std::make_unique<TFeldGrafik>(nullptr, FPreview, 0, 0);
                break;
            case ftObjekt:
                FBilder[i] = std::make_unique<TFeldObjekt>(nullptr, FPreview, 0, 0);
                break;
            default:
                FBilder[i].reset();
                continue;
            }
        }
        // Copies the contents instead of sharing the pointer, as each calendar field owns its
        // months.
        FBilder[i]->CopyValues(*quelle);
    }
    FreeShowBitmap();
}

void TFeldKalBilder::CopyValues(const TFeldBasis &Source)
{
    TFeldFlaeche::CopyValues(Source);
    // A source of another kind gives only what TFeldFlaeche knows; months and offset then stay as
    // they are.
    if (const auto *kal = dynamic_cast<const TFeldKalBilder *>(&Source))
        CopyKalBilderValues(*kal);
}

QString TFeldKalBilder::GetTypeName() const
{
    return QStringLiteral("Kalender-Bilder");
}

QString TFeldKalBilder::GetText(int32_t, int32_t) const
{
    return QStringLiteral("K-Bilder");
}

// Asks for the month on display, not for any month: a field with other months filled can answer
// false. Empty() covers them all.
bool TFeldKalBilder::HasImage() const
{
    return Bilder(AktMonat() - 1) != nullptr;
}

bool TFeldKalBilder::UseOLEObjects() const
{
    return std::any_of(FBilder.begin(), FBilder.end(),
                       [](const auto &f) { return f && f->FeldType() == ftObjekt; });
}

// ----- alignment to the picture -----

TFeldBild *TFeldKalBilder::AktBildFeld() const
{
    // Null for an empty month, for a graphic or object, and for a picture that does not align to
    // itself. In these cases the alignment functions work with the frame of the field.
    auto *bild = dynamic_cast<TFeldBild *>(Bilder(AktMonat() - 1));
    return bild && bild->AlignsToPicture() ? bild : nullptr;
}

// Renews PicRect for all months, not just the visible one, so that a change of month finds valid
// rectangles. Code that changes the field's rectangle has to call this afterwards, or the GetAlign
// functions answer with the old place.
void TFeldKalBilder::UpdatePicRects()
{
    // The pictures lie inside the outline, as they are painted.
    const TGPRectF innen = GetInnerRect();
    for (auto &feld : FBilder)
        if (auto *bild = dynamic_cast<TFeldBild *>(feld.get()))
            bild->UpdatePicRect(innen);
}

// This and the following getters give the edges of the visible picture instead of the frame, since
// a picture may fill only a part of its field.
float TFeldKalBilder::GetAlignLeft() const
{
    const TFeldBild *b = AktBildFeld();
    return b ? b->PicRect().X : TFeldFlaeche::GetAlignLeft();
}

float TFeldKalBilder::GetAlignTop() const
{
    const TFeldBild *b = AktBildFeld();
    return b ? b->PicRect().Y : TFeldFlaeche::GetAlignTop();
}

float TFeldKalBilder::GetAlignRight() const
{
    const TFeldBild *b = AktBildFeld();
    return b ? b->PicRect().X + b->PicRect().Width : TFeldFlaeche::GetAlignRight();
}

float TFeldKalBilder::GetAlignBottom() const
{
    const TFeldBild *b = AktBildFeld();
    return b ? b->PicRect().Y + b->PicRect().Height : TFeldFlaeche::GetAlignBottom();
}

float TFeldKalBilder::GetAlignWidth() const
{
    const TFeldBild *b = AktBildFeld();
    return b ? b->PicRect().Width : TFeldFlaeche::GetAlignWidth();
}

float TFeldKalBilder::GetAlignHeight() const
{
    const TFeldBild *b = AktBildFeld();
    return b ? b->PicRect().Height : TFeldFlaeche::GetAlignHeight();
}

float TFeldKalBilder::GetAlignCenterH() const
{
    const TFeldBild *b = AktBildFeld();
    return b ? b->PicRect().X + b->PicRect().Width / 2 : TFeldFlaeche::GetAlignCenterH();
}

float TFeldKalBilder::GetAlignCenterV() const
{
    const TFeldBild *b = AktBildFeld();
    return b ? b->PicRect().Y + b->PicRect().Height / 2 : TFeldFlaeche::GetAlignCenterV();
}

// Moves the frame so that the picture lands on Value. With the frame at 100 and the picture at
// 110, a Value of 50 puts the frame at 40, and the picture, still 10 further in, at 50.
void TFeldKalBilder::SetAlignLeft(float Value)
{
    if (const TFeldBild *b = AktBildFeld())
        SetAbsPosX(Value - (b->PicRect().X - FWinRect.X));
    else
        TFeldFlaeche::SetAlignLeft(Value);
    UpdatePicRects();
}

void TFeldKalBilder::SetAlignTop(float Value)
{
    if (const TFeldBild *b = AktBildFeld())
        SetAbsPosY(Value - (b->PicRect().Y - FWinRect.Y));
    else
        TFeldFlaeche::SetAlignTop(Value);
    UpdatePicRects();
}

void TFeldKalBilder::SetAlignRight(float Value)
{
    // Changes the target by the gap between picture and frame: with the picture ending at 180, the
    // frame at 200 and a Value of 300, the base gets 320. The getter is called with its class
    // name, because the virtual one would give the picture's edge again and the gap would be 0.
    if (const TFeldBild *b = AktBildFeld())
        Value -= (b->PicRect().X + b->PicRect().Width) - TFeldFlaeche::GetAlignRight();
    TFeldFlaeche::SetAlignRight(Value);
    UpdatePicRects();
}

void TFeldKalBilder::SetAlignBottom(float Value)
{
    if (const TFeldBild *b = AktBildFeld())
        Value -= (b->PicRect().Y + b->PicRect().Height) - TFeldFlaeche::GetAlignBottom();
    TFeldFlaeche::SetAlignBottom(Value);
    UpdatePicRects();
}

void TFeldKalBilder::SetAlignCenterH(float Value)
{
    if (const TFeldBild *b = AktBildFeld())
        Value -= (b->PicRect().X + b->PicRect().Width / 2) - TFeldFlaeche::GetAlignCenterH();
    TFeldFlaeche::SetAlignCenterH(Value);
    UpdatePicRects();
}

void TFeldKalBilder::SetAlignCenterV(float Value)
{
    if (const TFeldBild *b = AktBildFeld())
        Value -= (b->PicRect().Y + b->PicRect().Height / 2) - TFeldFlaeche::GetAlignCenterV();
    TFeldFlaeche::SetAlignCenterV(Value);
    UpdatePicRects();
}

// Sets the width and, where the size mode of the picture couples both sides, the height in the
// proportions of its pixels: 400 by 300 pixels and a Value of 80 give a height of 60. Without an
// aligning picture or its pixel size the base does the work.
void TFeldKalBilder::SetAlignWidth(float Value)
{
    TFeldBild *b = AktBildFeld();
    float bw = 0, bh = 0;
    if (!b || !BildPixelGroesse(b->Bild(), bw, bh)) {
        TFeldFlaeche::SetAlignWidth(Value);
        UpdatePicRects();
        return;
    }
    SetWidth(Value);
    if (BildGroesseKoppelt(b->Bild().FPicSize, bw > bh, true))
        SetHeight(Value * bh / bw);
    UpdatePicRects();
}

void TFeldKalBilder::SetAlignHeight(float Value)
{
    TFeldBild *b = AktBildFeld();
    float bw = 0, bh = 0;
    if (!b || !BildPixelGroesse(b->Bild(), bw, bh)) {
        TFeldFlaeche::SetAlignHeight(Value);
        UpdatePicRects();
        return;
    }
    SetHeight(Value);
    // The inverse of SetAlignWidth: for 400 by 300 pixels a height of 60 gives a width of 80.
    if (BildGroesseKoppelt(b->Bild().FPicSize, bw > bh, false))
        SetWidth(Value * bw / bh);
    UpdatePicRects();
}

// ----- moving and sizing -----

void TFeldKalBilder::ChangeWinRect(float X, float Y, float W, float H)
{
    // The base sets the new rectangle first; GetInnerRect inside UpdatePicRects has to see it.
    TFeldFlaeche::ChangeWinRect(X, Y, W, H);
    UpdatePicRects();
}

void TFeldKalBilder::ChangePos(bool CanFlip, float DeltaX, float DeltaY)
{
    TFeldFlaeche::ChangePos(CanFlip, DeltaX, DeltaY);
    UpdatePicRects();
}

void TFeldKalBilder::ChangeSize(TSizeTypeSet SizeType, bool CanFlip, float DeltaX, float DeltaY)
{
    TFeldFlaeche::ChangeSize(SizeType, CanFlip, DeltaX, DeltaY);
    UpdatePicRects();
}

void TFeldKalBilder::FreeMoveBitmap()
{
    TFeldFlaeche::FreeMoveBitmap();
    // After a mere move the cached bitmap still fits and is kept; after a change of size it has
    // the wrong extent.
    if (FSizeChanged)
        FreeShowBitmap();
}

// Second step of the Move functions: the base has brought the frame to its place, and now the
// visible picture is brought to the edge the frame reached. With the frame at 20 and the picture
// at 30, SetAlignLeft(20) moves the frame on to 10. Without an aligning picture the frame stays
// where the base put it.
void TFeldKalBilder::AlignNachMove(void (TFeldKalBilder::*Setter)(float), float Wert)
{
    if (!AktBildFeld())
        return;
    // The setter measures the gap between picture and frame, so both rectangles must belong to the
    // new position first.
    CalcRects();
    UpdatePicRects();
    (this->*Setter)(Wert);
}

namespace {

// Sets the alignment inside the field for the pictures of all months, vertically when Horizontal
// is false. Graphics and objects are left alone.
void SetzeHAlign(std::array<std::unique_ptr<TFeldBasis>, TFeldKalBilder::AnzBilder> &Bilder,
                 TRectAlign Wert,
                 bool Horizontal)
{
    for (auto &feld : Bilder)
        if (auto *bild = dynamic_cast<TFeldBild *>(feld.get())) {
            if (Horizontal)
                bild->SetHAlign(Wert);
            else
                bild->SetVAlign(Wert);
        }
}

} // namespace

void TFeldKalBilder::MoveLeft(bool Shift)
{
    TFeldFlaeche::MoveLeft(Shift);
    // Must come before AlignNachMove, which recomputes the picture rectangles and so takes the new
    // alignment into account. The other Move functions keep the same order.
    if (Shift)
        SetzeHAlign(FBilder, raNear, true);
    AlignNachMove(&TFeldKalBilder::SetAlignLeft, FWinRect.X);
}

void TFeldKalBilder::MoveHCenter(bool Shift)
{
    TFeldFlaeche::MoveHCenter(Shift);
    if (Shift)
        SetzeHAlign(FBilder, raCenter, true);
    AlignNachMove(&TFeldKalBilder::SetAlignCenterH, FWinRect.X + FWinRect.Width / 2);
}

void TFeldKalBilder::MoveRight(bool Shift)
{
    TFeldFlaeche::MoveRight(Shift);
    if (Shift)
        SetzeHAlign(FBilder, raFar, true);
    AlignNachMove(&TFeldKalBilder::SetAlignRight, FWinRect.X + FWinRect.Width);
}

void TFeldKalBilder::MoveTop(bool Shift)
{
    TFeldFlaeche::MoveTop(Shift);
    if (Shift)
        SetzeHAlign(FBilder, raNear, false);
    AlignNachMove(&TFeldKalBilder::SetAlignTop, FWinRect.Y);
}

void TFeldKalBilder::MoveVCenter(bool Shift)
{
    TFeldFlaeche::MoveVCenter(Shift);
    if (Shift)
        SetzeHAlign(FBilder, raCenter, false);
    AlignNachMove(&TFeldKalBilder::SetAlignCenterV, FWinRect.Y + FWinRect.Height / 2);
}

void TFeldKalBilder::MoveBottom(bool Shift)
{
    TFeldFlaeche::MoveBottom(Shift);
    if (Shift)
        SetzeHAlign(FBilder, raFar, false);
    AlignNachMove(&TFeldKalBilder::SetAlignBottom, FWinRect.Y + FWinRect.Height);
}

// ----- painting -----

void TFeldKalBilder::PaintKalBilder(TMyGraphics *G, const TGPRectF &OutRect, int32_t Monat)
{
    // The area is painted in the full rectangle, the month inside its outline. The area therefore
    // appears even when the outline leaves no room for a picture or the month is invalid.
    PaintFlaeche(G, OutRect, FAngle);
    TGPRectF r = OutRect;
    AdjustInnerRect(r);
    if (Monat < 1 || Monat > AnzBilder || !HatAusdehnung(r))
        return;
    TFeldBasis *feld = FBilder[size_t(Monat - 1)].get();
    // An empty month fails all three casts and so reaches the placeholder branch.
    if (auto *bild = dynamic_cast<TFeldBild *>(feld)) {
        bild->PaintBild(G, r, FAngle);
    } else if (auto *grafik = dynamic_cast<TFeldGrafik *>(feld)) {
        grafik->PaintGrafik(G, r, FAngle);
    } else if (auto *objekt = dynamic_cast<TFeldObjekt *>(feld)) {
        objekt->PaintObjekt(G, r, FAngle);
    } else if (!VorschauRendern() && !AusgabeAktiv()) {
        // The placeholder is a hint for editing and must not appear in previews or output. The
        // keeper restores the state of the graphics, which the rotation below would otherwise
        // leave changed for later drawing.
        const TGPGraphicsStateKeeper keeper(*G);
        if (FAngle != 0)
            G->RotateTransform(-FAngle, MatrixOrderPrepend);
        TGPPen pen(PlatzhalterLinie, PlatzhalterLinienBreite);
        G->DrawRectangle(&pen, r);
        G->DrawLine(&pen, r.X, r.Y, r.X + r.Width, r.Y + r.Height);
        G->DrawLine(&pen, r.X + r.Width, r.Y, r.X, r.Y + r.Height);
        const TGPFont font(QStringLiteral("Arial"), PlatzhalterSchrift, FontStyleRegular,
                           UnitPoint);
        const TGPSolidBrush brush(PlatzhalterText);
        TGPStringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        format.SetLineAlignment(StringAlignmentCenter);
        G->DrawString(QStringLiteral("Hier fehlt Ihr Bild für den ") + MonatName(Monat)
                          + QStringLiteral("!\n\r[Einfügen mit Doppelklick]"),
                      -1, &font, r, &format, &brush);
    }
    // Uses the field's own inner rectangle and not r, which the paint functions derive from
    // FRelRect; alignment and the focus frame read the result.
    UpdatePicRects();
}

void TFeldKalBilder::PaintShadow(TMyGraphics *Graphics)
{
    if (FSchatten->FSchattenArt == saKeine)
        return;
    TFeldBasis *feld = Bilder(AktMonat() - 1);
    // An empty month casts no shadow, not even when its placeholder is displayed.
    if (!feld)
        return;
    TGPRectF rect = FRelRect;
    if (auto *bild = dynamic_cast<TFeldBild *>(feld)) {
        TGPRectF r = FRelRect;
        AdjustInnerRect(r);
        // The frame of the picture must be computed for this rectangle before PicFrame is read,
        // since the shadow is painted for the picture's own outline. Graphics and objects cast the
        // shadow of the whole field instead.
        bild->UpdatePicFrame(Graphics, r);
        rect = bild->Bild().PicFrame();
    }
    if (!HatAusdehnung(rect))
        return;
    TGPGraphicsPath path;
    path.AddRectangle(rect);
    FSchatten->Paint(*Graphics, path, FAngle);
}

void TFeldKalBilder::Paint(TMyGraphics *Graphics)
{
    const GraphicsState state = BeginCenteredPaint(Graphics);
    PaintPrologue(Graphics);
    if (EntwurfZeichnen()) {
        PaintDraftName(Graphics);
    } else if (HatAusdehnung(FRelRect)) {
        const int32_t monat = AktMonat();
        // The month can change without any call to this field, simply because the date moves on.
        // The bitmap would then show the old month.
        if (monat != FBmpMonat)
            FreeShowBitmap();
        // Output is painted directly and not from the bitmap. A selected field without a bitmap is
        // painted directly too, so none is built while it is being edited; one that exists goes on
        // being used.
        if ((SelectedOrGroup() && !FShowBitmap) || AusgabeAktiv()) {
            PaintKalBilder(Graphics, FRelRect, monat);
        } else {
            if (!FShowBitmap) {
                MakeShowBitmap(Graphics);
                FBmpMonat = monat;
            }
            PaintShowBitmap(Graphics);
        }
    }
    // Reached on all paths, as BeginCenteredPaint has changed the graphics and its state has to be
    // given back.
    Graphics->Restore(state);
}

void TFeldKalBilder::PaintOnBitmap(TMyGraphics *Graphics)
{
    if (HatAusdehnung(FRelRect))
        PaintKalBilder(Graphics, FRelRect, AktMonat());
}

// Adds the outline of the visible picture to the frame of the field, so the user sees both when
// the picture does not fill it.
void TFeldKalBilder::DrawFocusRect(bool Scaling)
{
    if (!SelectedOrGroup())
        return;
    TFeldFlaeche::DrawFocusRect(Scaling);
    auto *bild = dynamic_cast<TFeldBild *>(Bilder(AktMonat() - 1));
    if (!bild || !HatAusdehnung(bild->PicRect()))
        return;
    const TGPRectF &p = bild->PicRect();
    const double cx = FCenter.X, cy = FCenter.Y;
    const TGPPointF ecken[4] = {
        {p.X, p.Y}, {p.X + p.Width, p.Y}, {p.X + p.Width, p.Y + p.Height}, {p.X, p.Y + p.Height}};
    TGPPointF gedreht[4];
    for (int i = 0; i < 4; ++i) {
        const double dx = ecken[i].X - cx, dy = ecken[i].Y - cy;
        // PicRect is not rotated, so the corners are turned about the centre of the field. At 90
        // degrees, with FCos 0 and FSin 1, a corner 10 to the right of the centre moves to 10
        // below it.
        gedreht[i] = FRotated
            ? TGPPointF {float(cx + FCos * dx - FSin * dy), float(cy + FSin * dx + FCos * dy)}
            : ecken[i];
    }
    TGPGraphicsPath path;
    path.AddPolygon(gedreht, 4);
    path.CloseFigure();
    DrawXorPath(path);
}

void TFeldKalBilder::FreeImages(TLayoutBasisSeite *AktSeite)
{
    // On the page AktSeite the visible month keeps its images, as it is needed for painting. On
    // other pages -1 matches no month, and all of them are freed.
    const int32_t gezeigt = Seite() == AktSeite ? AktMonat() - 1 : -1;
    for (int32_t i = 0; i < AnzBilder; ++i) {
        auto *bild = dynamic_cast<TFeldBild *>(FBilder[size_t(i)].get());
        if (i != gezeigt && bild)
            bild->Bild().FreeImages();
    }
}

// ----- stream -----

void TFeldKalBilder::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FeldTag(ftKalBilder));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteInteger(FMonOffset);
    for (const auto &feld : FBilder) {
        if (!feld) {
            // A 0 stands for an empty month, where a filled one begins with the tag of its kind.
            // There is no count in the stream, so _Read must run through the same number of
            // months.
            Writer.WriteInteger(int32_t(0));
            continue;
        }
        feld->_Write(Writer);
        // The contents of an object follow its record separately; _Read fetches them in the same
        // order.
        if (const auto *objekt = dynamic_cast<const TFeldObjekt *>(feld.get()))
            objekt->_WriteObject(Writer);
    }
}

void TFeldKalBilder::_Read(TReader &Reader)
{
    // The tag that _Write puts first is not read here; the caller must have taken it to know the
    // kind of field.
    TFeldFlaeche::_Read(Reader);
    const int32_t lv = LeseLayoutVersion();
    int32_t offset = 0;
    // Older layouts hold no offset at this place. Reading one would swallow the tag of the first
    // month, so it stays 0.
    if (lv >= 13)
        offset = Reader.ReadInteger();
    // The months are read aside, so that a damaged entry leaves the field's pictures as they were.
    std::array<std::unique_ptr<TFeldBasis>, AnzBilder> bilder;
    for (auto &bild : bilder) {
        const int32_t tag = Reader.ReadInteger();
        if (tag == FeldTag(ftBild)) {
            bild = std::make_unique<TFeldBild>(nullptr, FPreview, 0, 0);
            bild->_Read(Reader);
        } else if (tag == FeldTag(ftGrafik)) {
            // Older files keep the metafile as one binary value right after the record, which
            // the field takes along with its record.
            auto grafik = std::make_unique<TFeldGrafik>(nullptr, FPreview, 0, 0);
            grafik->_Read(Reader);
            bild = std::move(grafik);
        } else if (tag == FeldTag(ftObjekt)) {
            auto objekt = std::make_unique<TFeldObjekt>(nullptr, FPreview, 0, 0);
            objekt->_Read(Reader);
            objekt->_ReadObject(Reader);
            bild = std::move(objekt);
        }
    }
    // Reached only when all months have been read. The values of TFeldFlaeche are already taken
    // over by then; the offset and the pictures change together.
    FMonOffset = offset;
    FBilder = std::move(bilder);
    FreeShowBitmap();
}

// ----- registration and loading -----

void RegisterFeldKalBilder()
{
    RegisterFeldKlasse(ftKalBilder, StandardFeldKlasse<TFeldKalBilder>());
}

// Fills the field from files or, when there are none, from a bitmap, and tells whether a month was
// set. An empty field takes the files by number or order, numbered files replace their months, and
// others go only to months still free, so a full field refuses them.
bool LadeFeldKalBilder(TFeldBasis &Feld, const QStringList &Dateien, const QImage &Bitmap)
{
    auto *kal = dynamic_cast<TFeldKalBilder *>(&Feld);
    if (!kal)
        return false;
    std::vector<int32_t> frei;
    kal->GetUnusedMonths(frei);
    int32_t gesetzt = 0;
    if (Dateien.isEmpty()) {
        // A pasted picture goes to the first empty month.
        if (Bitmap.isNull() || frei.empty())
            return false;
        auto bild = std::make_unique<TFeldBild>(nullptr, kal->Preview(), 0, 0);
        // The picture is loaded before it is put in, so a failure leaves the month empty and
        // FIstNeu untouched.
        if (!bild->Bild().LoadBitmap(Bitmap))
            return false;
        kal->SetBild(frei.front(), std::move(bild));
        gesetzt = 1;
    } else if (kal->Empty()) {
        kal->FuelleAusDateien(Dateien);
        // FuelleAusDateien gives no count. As the field was empty before, a look at Empty() is
        // enough to tell success; the 1 is not a number of pictures.
        gesetzt = kal->Empty() ? 0 : 1;
    } else if (TFeldKalBilder::IsIndexed(Dateien.front())) {
        gesetzt = kal->LoadFromFiles(Dateien);
    } else if (!frei.empty()) {
        // Files without month numbers fill the months still empty.
        gesetzt = kal->LoadFromFiles(Dateien, frei);
    }
    if (gesetzt > 0)
        kal->FIstNeu = false;
    return gesetzt > 0;
}

} // namespace opv
