/*
 * Reads and writes layout files and swaps the document they hold. Reading checks the head, fills a
 * fresh document beside the open one and holds back what belongs to program-wide holders; only a
 * file read whole replaces the open document, so a failed read leaves that in place. Saving writes
 * a temporary file, syncs it, keeps a backup if wanted and renames it over the target. WriteItems
 * and ReadItems share one section order, with version gates on the reading side. Progress goes
 * through hooks that are active while a scope object lives.
 */
#include "app/LayoutDatei.h"

#include "base/Basics.h"
#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "base/MemoryStream.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "base/TypedStream.h"
#include "calendar/OPV_FeiertagBilder.h"
#include "calendar/OPV_Feiertage.h"
#include "controls/ColorDlg.h"
#include "controls/ExtDlg.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutVorschau.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"
#include "pictures/BilderPool.h"
#include "props/Eigenschaften.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace opv {

namespace {

// A static inside a function is built on first use, so the hook can be set even while other
// statics are still being initialised.
TLayoutMeldungHook &LayoutMeldungHook()
{
    static TLayoutMeldungHook hook;
    return hook;
}

const QString LayoutFehlerTitel = QStringLiteral("Falsche Layout-Version");

// The reasons of a file the frame or the document refuses.
QString LayoutFehlerGrund(TLayoutLeseErgebnis Ergebnis)
{
    // The default covers the remaining results, such as a calendar that refuses its section.
    switch (Ergebnis) {
    case leKeineLayoutDatei:
        return QStringLiteral("Die angegeben Datei ist keine Plenvo-Layoutdatei!");
    case leNeuereVersion:
        return QStringLiteral("Die Datei wurde von einer höheren Programmversion erzeugt!");
    default:
        return QStringLiteral("Allgemeiner Lesefehler! (Vermutlich ist die Datei beschädigt.)");
    }
}

// What the user learns besides the reason: nothing of the open layout was lost.
const QString LayoutBleibt = QStringLiteral("Das geöffnete Layout bleibt unverändert.");

QString DateiName(const QString &Path)
{
    return QFileInfo(Path).completeBaseName();
}

// The path without its extension (the last dot of the file name and what follows).
QString OhneExtension(const QString &Path)
{
    const QFileInfo info(Path);
    const QString name = info.fileName();
    const qsizetype punkt = name.lastIndexOf(QLatin1Char('.'));
    // Without a dot, or with the only dot in front as in ".plan", the path stays whole. For
    // "/a/Plan.v2.pvl" the last dot is at 7 of 11 characters, so 4 are cut and "/a/Plan.v2"
    // remains. A dot in a folder name does not count, as the search covers the file name alone.
    if (punkt <= 0)
        return Path;
    return Path.left(Path.size() - (name.size() - punkt));
}

QString SystemFehler(int Fehler)
{
    return QString::fromLocal8Bit(std::strerror(Fehler));
}

// Puts the file's bytes and its name in the folder onto the disk.
bool SyncDatei(int Handle)
{
    // Flushing a QFile merely hands its bytes to the system; fsync waits until they are written
    // out. SaveLayout needs this before the rename, or a crash could leave the new name on
    // incomplete data.
    return ::fsync(Handle) == 0;
}

// A rename changes the folder, not the file, so the folder is synced on its own. Failures are
// ignored: by then the new file is already in place under its name.
void SyncOrdner(const QString &Ordner)
{
    const int handle = ::open(QFile::encodeName(Ordner).constData(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

// ".pvbak" becomes the present ".pvl": a second name for the same bytes, or a copy where the
// folder's file system has no links. The ".pvl" itself stays in place.
bool MacheBackup(const QString &Ziel, const QString &Backup, QString &Grund)
{
    // An old backup has to go first, since neither link() nor QFile::copy() replaces an existing
    // file.
    if (QFileInfo::exists(Backup) && !QFile::remove(Backup)) {
        Grund = QStringLiteral("Die Sicherungsdatei kann nicht ersetzt werden.");
        return false;
    }
    // The link keeps the old bytes alive: when SaveLayout then renames the new file over ".pvl",
    // that name moves to the new data while ".pvbak" still names the old. This is why the backup
    // comes before the rename.
    if (::link(QFile::encodeName(Ziel).constData(), QFile::encodeName(Backup).constData()) == 0)
        return true;
    if (QFile::copy(Ziel, Backup))
        return true;
    Grund = QStringLiteral("Die Sicherungsdatei kann nicht angelegt werden.");
    return false;
}

// Clears and sets the output switch however painting ends.
class TLayoutDateiAusgabeScope
{
public:
    // The former state is remembered rather than assumed to be off, so a preview written during
    // another output leaves that output switched on.
    TLayoutDateiAusgabeScope()
        : FAlt(AusgabeAktiv())
    {
        SetAusgabeAktiv(true);
    }
    ~TLayoutDateiAusgabeScope() { SetAusgabeAktiv(FAlt); }
    TLayoutDateiAusgabeScope(const TLayoutDateiAusgabeScope &) = delete;
    TLayoutDateiAusgabeScope &operator=(const TLayoutDateiAusgabeScope &) = delete;

private:
    bool FAlt;
};

} // namespace

// ----- Messages -----

void SetLayoutMeldungHook(TLayoutMeldungHook Hook)
{
    LayoutMeldungHook() = std::move(Hook);
}

// An installed hook takes the message instead of the dialog, so nothing modal opens then.
void ZeigeLayoutMeldung(const TLayoutMeldung &Meldung)
{
    if (const TLayoutMeldungHook &hook = LayoutMeldungHook()) {
        hook(Meldung);
        return;
    }
    TExtDialog dialog;
    dialog.DialogType = mtError;
    dialog.Title = Meldung.Titel;
    dialog.SetInfo(Meldung.Text);
    dialog.Execute();
}

// ----- The sections other owners will take over -----

void TPanelZustand::Read(TReader &Reader)
{
    Uebernehmen(ReadListen(Reader));
}

// Reads a fixed number of lists without touching any panel, so ReadItems can call it before it is
// known whether the file is whole.
std::vector<TPanelListe> TPanelZustand::ReadListen(TReader &Reader)
{
    std::vector<TPanelListe> gelesen;
    for (int i = 0; i < ListenAnzahl; ++i)
        gelesen.push_back(ReadPanelListe(Reader));
    return gelesen;
}

// Keeps the lists here and hands the model the leading ones it knows. If the model has 3 lists and
// ListenAnzahl were 5, Listen gets up to 5 and the model exactly 3; a shorter input is filled up
// with empty lists for it.
void TPanelZustand::Uebernehmen(std::vector<TPanelListe> Gelesen)
{
    for (int i = 0; i < ListenAnzahl && size_t(i) < Gelesen.size(); ++i)
        Listen[i] = Gelesen[size_t(i)];
    if (Modell) {
        Gelesen.resize(size_t(std::min(Modell->ListenAnzahl(), int32_t(ListenAnzahl))));
        Modell->TakeListen(Gelesen);
    }
}

// The model writes the present state of its own lists, and the loop continues behind them from
// Listen. Lists the model does not know thus survive loading and saving. The order must match
// ReadListen.
void TPanelZustand::Write(TWriter &Writer) const
{
    int erste = 0;
    if (Modell) {
        Modell->Write(Writer);
        erste = std::min(Modell->ListenAnzahl(), int32_t(ListenAnzahl));
    }
    for (int i = erste; i < ListenAnzahl; ++i)
        WritePanelListe(Writer, Listen[i]);
}

void TPanelZustand::Clear()
{
    for (auto &liste : Listen)
        liste.clear();
}

// Bundles the program's picture pool as five functions: read, write, clear, take over and discard.
// The progress pointer is captured as it is and looked at on each call, so it may be null, but
// what it points to must outlive the returned functions.
TBilderPoolTeil StandardBilderPool(const TLayoutFortschritt *Fortschritt)
{
    // Masters whose last field goes while the whole document is freed are not swapped out.
    TMemBilder::SetClearingFieldsAbfrage(&ClearingFields);
    return {[Fortschritt](TReader &Reader) {
                MemBilder().Read(Reader, [Fortschritt, &Reader] {
                    if (Fortschritt && Fortschritt->Stand)
                        Fortschritt->Stand(Reader.GetPosition());
                });
            },
            [Fortschritt](TWriter &Writer) {
                MemBilder().Write(Writer, [Fortschritt] {
                    if (Fortschritt && Fortschritt->Schritt)
                        Fortschritt->Schritt();
                });
            },
            [] { MemBilder().Clear(); }, [] { MemBilder().Uebernehmen(); },
            [] {
                MemBilder().Verwerfen();
            }};
}

// ----- What a file brings besides its document -----

struct TLayoutBeigaben
{
    // An absent value means the file had no such section and the holder keeps its state; a present
    // but empty one replaces that state with nothing. The two must not be mixed up.
    std::optional<QList<ARGB>> UsedColors;
    std::optional<std::vector<TPanelListe>> PanelListen;
    std::optional<std::vector<int32_t>> UngenutzteFeiertage;
    std::optional<std::vector<std::unique_ptr<TFeierBild>>> FeierBilder;

    // Runs after the document has been taken over. Panel lists and holiday pictures are moved out,
    // so one set can be applied once only.
    void Anwenden(TPanelZustand &Panel)
    {
        if (UsedColors)
            opv::UsedColors() = *UsedColors;
        if (PanelListen)
            Panel.Uebernehmen(std::move(*PanelListen));
        if (UngenutzteFeiertage)
            Feiertage().SetLayoutAuswahl(*UngenutzteFeiertage);
        if (FeierBilder)
            opv::FeierBilder().Uebernehmen(std::move(*FeierBilder));
    }
};

namespace {

// A document that goes: its fields leave their layers first, then the pages go.
void GibFrei(TLayoutDokument &Dokument)
{
    // Clearing the fields while their calendar still exists lets them leave its layers; with the
    // calendar freed first they would reach into pages that are gone.
    if (Dokument.Felder)
        Dokument.Felder->ClearList();
    Dokument.Kalender.reset();
    Dokument.Felder.reset();
}

} // namespace

// Points the global layout and field collection at the document being read, so code that looks
// them up during reading meets the new document, not the open one. The former pointers are saved
// before they are replaced, so scopes can be nested.
TLeseDokumentScope::TLeseDokumentScope(TLayoutKalender &Kalender, TFelder &Felder)
    : FLayout(FeldLayout())
    , FFelder(AktFelder())
{
    SetFeldLayout(&Kalender);
    SetAktFelder(&Felder);
}

TLeseDokumentScope::~TLeseDokumentScope()
{
    SetFeldLayout(FLayout);
    SetAktFelder(FFelder);
}

// ----- The file -----

TLayoutDatei::TLayoutDatei(TLayoutKalender &Kalender, TFelder &Felder)
    : FKalender(&Kalender)
    , FFelder(&Felder)
{
}

TLayoutDatei::~TLayoutDatei() = default;

// The pointers are not owned. They must follow every exchange of the document: ReadVorlage, for
// one, changes the period through FKalender directly after the swap.
void TLayoutDatei::SetDokument(TLayoutKalender &Kalender, TFelder &Felder)
{
    FKalender = &Kalender;
    FFelder = &Felder;
}

void TLayoutDatei::WriteVorschau(TWriter &Writer) const
{
    // The first page as of the calendar's start, as it is printed.
    TKalenderSeite *seite = FKalender->GetKalenderSeite(0);
    const TKalenderZeitraum &zeitraum = FKalender->Zeitraum();
    // Painting depends on the global current date, so it is set to the calendar's start for the
    // preview. The destructor puts the old date back even if painting throws.
    struct TDatumZurueck
    {
        TCurrentDate Alt = CurrentDate();
        ~TDatumZurueck() { CurrentDate() = Alt; }
    } zurueck;
    CurrentDate().Year = zeitraum.FAnfangJahr;
    CurrentDate().Month = zeitraum.FAnfangMonat;
    CurrentDate().Week = zeitraum.FAnfangWoche;
    const TLayoutDateiAusgabeScope ausgabe;
    WriteLayoutVorschau(
        Writer,
        [seite](TMyGraphics *Graphics) {
            if (!seite)
                return;
            seite->RestoreAllRects();
            seite->PaintHintergrund(Graphics);
            // At most two areas of the page are painted, fewer if the page has fewer; without a
            // page the preview stays blank.
            for (int32_t i = 0; i < seite->AnzahlBereiche() && i < 2; ++i)
                seite->Layers()->Paint(Graphics, seite->GetBereiche(i));
        },
        *FKalender);
}

// While a layout is read or saved, also on every way out: its progress shown, and while it is
// read, loading marked.
class TLayoutDatei::TFortschrittScope
{
public:
    TFortschrittScope(TLayoutDatei &Datei, bool Laden)
        : D(Datei)
    {
        // The hooks are copied for the length of the scope. Outside it the copy is empty, so
        // ZeigeStand and ZeigeSchritt do nothing when Write is called on its own.
        D.FLoading = Laden;
        D.FAktiverFortschritt = D.Fortschritt;
    }
    ~TFortschrittScope()
    {
        if (D.FAktiverFortschritt.Ende)
            D.FAktiverFortschritt.Ende();
        D.FAktiverFortschritt = {};
        D.FLoading = false;
    }
    TFortschrittScope(const TFortschrittScope &) = delete;
    TFortschrittScope &operator=(const TFortschrittScope &) = delete;

    void Zeige(const QString &Text, int64_t Maximum) const
    {
        if (D.FAktiverFortschritt.Zeige)
            D.FAktiverFortschritt.Zeige(Text, Maximum);
    }

private:
    TLayoutDatei &D;
};

// Reports the position in the file, which fits the maximum ReadLayout sets from the file size.
// Saving counts steps through ZeigeSchritt instead.
void TLayoutDatei::ZeigeStand(const TReader &Reader) const
{
    if (FAktiverFortschritt.Stand)
        FAktiverFortschritt.Stand(Reader.GetPosition());
}

void TLayoutDatei::ZeigeSchritt() const
{
    if (FAktiverFortschritt.Schritt)
        FAktiverFortschritt.Schritt();
}

// The order here is the file format: ReadItems and the calendar's reader expect the same sequence,
// and a section added or moved needs a new version and a gate there. Without a preview a single
// false takes its place.
void TLayoutDatei::WriteItems(TWriter &Writer, bool MitVorschau) const
{
    Writer.WriteString(QString::fromLatin1(LayoutMagic));
    Writer.WriteInteger(LayoutVersion);
    Writer.WriteInteger(DateiVersion);
    if (MitVorschau)
        WriteVorschau(Writer);
    else
        Writer.WriteBoolean(false);
    ZeigeSchritt();
    WriteUsedColors(Writer);
    ZeigeSchritt();
    PanelZustand.Write(Writer);
    ZeigeSchritt();
    GPTextures()->Write(Writer);
    ZeigeSchritt();
    Strukturen()->Write(Writer);
    ZeigeSchritt();
    // No step follows the pool, because it counts one for each picture itself. The eight calls of
    // ZeigeSchritt in this method are the 8 that SaveLayout adds to its maximum.
    BilderPool.Write(Writer);
    Feiertage().WriteLayout(Writer);
    ZeigeSchritt();
    FeierBilder().Write(Writer);
    ZeigeSchritt();
    FKalender->WriteDokument(Writer, *FFelder);
    ZeigeSchritt();
}

void TLayoutDatei::Write(QIODevice &Stream, bool MitVorschau) const
{
    {
        TWriter writer(Stream, LayoutStreamBufferSize);
        WriteItems(writer, MitVorschau);
        // The fields write their raw data straight to the stream. Values still in the writer's
        // buffer would otherwise land behind them, so it is flushed and closed first.
        writer.FlushBuffer();
    }
    // The raw data of the fields follow the last typed value.
    FFelder->_WriteExtended(Stream);
}

// Items 4 to 11 as the versions gate them; the caller has read the frame's head. What belongs
// to program-wide holders waits in Beigaben; the pools of textures and structures only gain
// entries, which nothing uses until a document names them; the picture pool stages its masters.
void TLayoutDatei::ReadItems(TReader &Reader, int32_t Lv, int32_t Fv, TLayoutBeigaben &Beigaben)
{
    if (Lv >= 13)
        SkipLayoutVorschau(Reader);
    ZeigeStand(Reader);
    // Below layout version 17 the file version equals the layout version, so gates such as 29, 28
    // or 25 can open only for files that carry a file version of their own.
    if (Fv >= 29)
        Beigaben.UsedColors = ReadUsedColorList(Reader);
    if (Fv >= 28)
        Beigaben.PanelListen = TPanelZustand::ReadListen(Reader);
    ZeigeStand(Reader);
    if (Lv >= 13)
        GPTextures()->Read(Reader);
    if (Lv >= 13 && Fv >= 25)
        Strukturen()->Read(Reader);
    ZeigeStand(Reader);
    // The pool's place depends on the file version: from 21 on it precedes the holidays, while in
    // version 20 it follows them and is read further down. At most one of the two calls runs for a
    // file.
    if (Lv >= 17 && Fv >= 21)
        BilderPool.Read(Reader);
    if (Lv >= 17) {
        // Layout version 13 to 16 yields empty selections, which reset the holders when applied;
        // below 13 both values stay absent and the holders are left alone.
        Beigaben.UngenutzteFeiertage = TFeiertage::ReadLayoutAuswahl(Reader);
        Beigaben.FeierBilder = TFeierBilder::ReadListe(Reader);
    } else if (Lv >= 13) {
        // Such files knew no choice of holidays.
        Beigaben.UngenutzteFeiertage.emplace();
        Beigaben.FeierBilder.emplace();
    }
    if (Lv >= 17 && Fv == 20)
        BilderPool.Read(Reader);
    ZeigeStand(Reader);
}

TLayoutLeseErgebnis TLayoutDatei::ReadDocumentFrom(QIODevice &Stream,
                                                   QString &Grund,
                                                   TLayoutKalender &Kalender,
                                                   TFelder &Felder,
                                                   TLayoutBeigaben &Beigaben)
{
    int32_t lv = 0;
    int32_t fv = 0;
    {
        // The head first: nothing is touched for a file that is none of ours or too new.
        TReader reader(Stream, LayoutStreamBufferSize);
        try {
            if (reader.ReadString() != QLatin1String(LayoutMagic))
                return leKeineLayoutDatei;
            lv = reader.ReadInteger();
            // Older files have no second number, so a layout version of 13 also gives a file
            // version of 13.
            fv = lv >= 17 ? reader.ReadInteger() : lv;
        } catch (const EStreamError &) {
            // A stream too short or of other types than expected is taken as a foreign file, not
            // as a damaged layout.
            return leKeineLayoutDatei;
        }
        if (lv > LayoutVersion || fv > DateiVersion)
            return leNeuereVersion;
        if (lv < 1 || fv < 1)
            return leKeineLayoutDatei;
    }
    // The first reader is buffered and may have read past the head, so reading starts again at the
    // first byte and the head is skipped by hand.
    Stream.seek(0);
    // Declared outside the inner block, so that the versions also hold while the fields read their
    // raw data.
    const TLeseVersionScope versionen(lv, fv);
    try {
        {
            TReader reader(Stream, LayoutStreamBufferSize);
            reader.ReadString();
            reader.ReadInteger();
            if (lv >= 17)
                reader.ReadInteger();
            ReadItems(reader, lv, fv, Beigaben);
            if (!Kalender.ReadDokument(reader, Felder)) {
                Grund = Kalender.LeseFehler();
                return leLesefehler;
            }
            ZeigeStand(reader);
        }
        // The raw data of the fields follow the last typed value.
        Felder._ReadExtended(Stream);
        // Reached only when the typed values and the raw data were both read without an exception.
        return leGelesen;
    } catch (const EStreamError &Fehler) {
        Grund = Fehler.Message();
        return leStreamFehler;
    } catch (const std::exception &Fehler) {
        Grund = QString::fromUtf8(Fehler.what());
        return leAndererFehler;
    }
}

// Only a stream error shows Grund. Other exceptions get a general text, and the remaining results
// take their reason from LayoutFehlerGrund. A file that could not be opened does not come here, as
// ReadLayout returns earlier.
void TLayoutDatei::MeldeLesefehler(TLayoutLeseErgebnis Ergebnis,
                                   const QString &Name,
                                   const QString &Grund)
{
    TLayoutMeldung meldung;
    switch (Ergebnis) {
    case leStreamFehler:
        meldung.Titel = QStringLiteral("Fehler beim Lesen der Layout-Datei:");
        meldung.Text
            = QStringLiteral("Beim Lesen der Datei \"%1\" trat ein Fehler auf!\n\nGrund: %2")
                  .arg(Name, Grund);
        break;
    case leAndererFehler:
        meldung.Titel = QStringLiteral("Fehler in Layout-Datei!");
        meldung.Text = QStringLiteral("Beim Lesen der Layout-Datei trat ein Fehler auf.\n\n"
                                      "Vermutlich ist die Datei beschädigt.");
        break;
    default:
        meldung.Titel = LayoutFehlerTitel;
        meldung.Text
            = QStringLiteral("Die angegebene Datei kann nicht verarbeitet werden!\n\nGrund: %1")
                  .arg(LayoutFehlerGrund(Ergebnis));
        break;
    }
    meldung.Text += QStringLiteral("\n\n") + LayoutBleibt;
    ZeigeLayoutMeldung(meldung);
}

// On success Neu and Beigaben are filled but nothing is in use yet; the caller passes them to
// Uebernehmen. On failure the half-read document and the staged pictures are dropped, and only
// after the scope has restored the global pointers.
TLayoutLeseErgebnis TLayoutDatei::ReadNeben(QIODevice &Stream,
                                            QString &Grund,
                                            TLayoutDokument &Neu,
                                            TLayoutBeigaben &Beigaben)
{
    Neu = NeuesDokument();
    TLayoutLeseErgebnis ergebnis = leAndererFehler;
    {
        const TLeseDokumentScope scope(*Neu.Kalender, *Neu.Felder);
        ergebnis = ReadDocumentFrom(Stream, Grund, *Neu.Kalender, *Neu.Felder, Beigaben);
    }
    if (ergebnis != leGelesen)
        VerwirfDokument(Neu);
    return ergebnis;
}

// The new calendar shares the preview and printer of the open one. Its paper format is just a
// starting value until a document is read into it.
TLayoutDokument TLayoutDatei::NeuesDokument() const
{
    TLayoutDokument neu;
    neu.Kalender = std::make_unique<TLayoutKalender>(FKalender->FPreview, kfDIN_A4_Querformat,
                                                     FKalender->Drucker());
    neu.Felder = FFelder->NeueSammlung();
    return neu;
}

void TLayoutDatei::VerwirfDokument(TLayoutDokument &Neu)
{
    // Its fields give back the masters they took before the staged ones go.
    GibFrei(Neu);
    if (BilderPool.Verwerfen)
        BilderPool.Verwerfen();
}

// For a document read elsewhere: it takes the same path as a file, but without used colours and
// panel lists, so those stay as they are.
void TLayoutDatei::UebernimmDokument(TLayoutDokument Neu,
                                     std::vector<int32_t> UngenutzteFeiertage,
                                     std::vector<std::unique_ptr<TFeierBild>> Bilder,
                                     const std::function<void()> &NochmalLesen)
{
    TLayoutBeigaben beigaben;
    beigaben.UngenutzteFeiertage = std::move(UngenutzteFeiertage);
    beigaben.FeierBilder = std::move(Bilder);
    Uebernehmen(std::move(Neu), beigaben, NochmalLesen);
}

// The point of no return, called once the new document is known to be whole. Old fields release
// their pictures first, then the pool drops what is unused and takes in the staged masters, and
// the program-wide holders change last.
void TLayoutDatei::Uebernehmen(TLayoutDokument Neu,
                               TLayoutBeigaben &Beigaben,
                               const std::function<void()> &NochmalLesen)
{
    if (OnClearLayout)
        OnClearLayout();
    if (DokumentTauschen) {
        TLayoutDokument alt = DokumentTauschen(std::move(Neu));
        GibFrei(alt);
    } else {
        // The owner holds its document itself: the file, known to be whole now, is read again
        // into it.
        VerwirfDokument(Neu);
        FFelder->ClearList();
        FKalender->Neu();
        NochmalLesen();
    }
    // The old document's masters that nobody holds any more go; the new one's join the pool.
    if (BilderPool.Clear)
        BilderPool.Clear();
    if (BilderPool.Uebernehmen)
        BilderPool.Uebernehmen();
    Beigaben.Anwenden(PanelZustand);
}

bool TLayoutDatei::ReadLayout(const QString &FileName, bool Vorlage)
{
    return ReadLayout(FileName, Vorlage, {});
}

// VorAnzeige runs after the new document is in place but before OnInitNachLaden, for changes that
// must be there when it is first shown. FLoading is still set during both, because the scope ends
// with the method.
bool TLayoutDatei::ReadLayout(const QString &FileName,
                              bool Vorlage,
                              const std::function<void()> &VorAnzeige)
{
    const TFortschrittScope fortschritt(*this, true);
    QFile datei(FileName);
    if (!datei.open(QIODevice::ReadOnly)) {
        // No message appears here; the caller learns the cause from FErgebnis.
        FErgebnis = leNichtGeoeffnet;
        return false;
    }
    fortschritt.Zeige(QLatin1Char('"') + QFileInfo(FileName).completeBaseName()
                          + QStringLiteral("\" wird geladen ..."),
                      datei.size());
    // The whole file in memory: read once beside the open document, and again into it where its
    // owner keeps the document itself.
    TMemoryStream bytes(datei.readAll());
    // readAll() returns what it got even after an error, so completeness is checked separately
    // before the bytes are parsed.
    const bool ganz = datei.error() == QFileDevice::NoError;
    datei.close();
    bytes.seek(0);
    QString grund;
    TLayoutDokument neu;
    TLayoutBeigaben beigaben;
    FErgebnis = ganz ? ReadNeben(bytes, grund, neu, beigaben) : leStreamFehler;
    if (!ganz)
        grund = datei.errorString();
    if (FErgebnis != leGelesen) {
        MeldeLesefehler(FErgebnis, DateiName(FileName), grund);
        return false;
    }
    Uebernehmen(std::move(neu), beigaben, [this, &bytes] {
        bytes.seek(0);
        QString grund;
        // These extras are thrown away: the ones from the first reading are applied by Uebernehmen
        // afterwards.
        TLayoutBeigaben nochmal;
        ReadDocumentFrom(bytes, grund, *FKalender, *FFelder, nochmal);
    });
    if (VorAnzeige)
        VorAnzeige();
    const QFileInfo info(FileName);
    LayoutName = info.completeBaseName();
    // Kept without extension, because SaveLayout appends its own. "/a/Plan.pvl" is stored as
    // "/a/Plan".
    FullPath = OhneExtension(info.absoluteFilePath());
    SetLayoutGeaendert(false);
    if (OnInitNachLaden)
        OnInitNachLaden(Vorlage);
    if (!Vorlage)
        AddToHistory(Optionen().History, FullPath, LayoutsFolder());
    return true;
}

bool TLayoutDatei::OpenLayout(const QString &Name)
{
    const QString pfad = LayoutPfad(Name, LayoutsFolder());
    const bool gelesen = ReadLayout(pfad, false);
    // The folder is remembered even if reading failed.
    LastLayoutFolder = QFileInfo(pfad).absolutePath();
    return gelesen;
}

bool TLayoutDatei::ReadVorlage(const QString &FileName)
{
    // The template's year is set before the main window shows the document, so that its first
    // picture is of the year shown.
    if (!ReadLayout(FileName, true, [this] {
            // A template opened in 2030 starts in 2031. The end of the period depends on the start
            // and has to be worked out again.
            FKalender->Zeitraum().FAnfangJahr = uint16_t(TClock::Today().year() + 1);
            FKalender->Zeitraum().UpdateKalenderEnde();
        }))
        return false;
    // Without a path SaveLayout() returns false, so saving under the present name cannot overwrite
    // the template.
    LayoutName.clear();
    FullPath.clear();
    return true;
}

void TLayoutDatei::ClearLayout()
{
    if (OnClearLayout)
        OnClearLayout();
    // Fields go before the pool is cleared, as they hold its pictures, and before the calendar
    // drops the pages they lie on.
    FFelder->ClearList();
    BilderPool.Clear();
    FKalender->Neu();
}

// With Geleert set the caller has already emptied the document and chosen its format; both are
// then left alone and only the surrounding state is reset.
void TLayoutDatei::NeuesLayout(bool Geleert)
{
    if (!Geleert) {
        ClearLayout();
        FKalender->SetFormat(kfDIN_A4_Querformat, FKalender->ProzHoehe1());
    }
    FKalender->Zeitraum().UpdateKalenderEnde();
    Feiertage().AlleVerwenden();
    FeierBilder().Clear();
    PanelZustand.Clear();
    LayoutName.clear();
    FullPath.clear();
    SetLayoutGeaendert(false);
    if (OnInitNachLaden)
        OnInitNachLaden(false);
}

bool TLayoutDatei::SaveLayout()
{
    return !FullPath.isEmpty() && SaveLayout(FullPath);
}

// Pfad has no extension: "/a/Plan" gives the target "/a/Plan.pvl", the temporary "/a/Plan.~pvl"
// and the backup "/a/Plan.pvbak". All three lie in one folder, which the rename and the link need,
// as neither works across file systems.
bool TLayoutDatei::SaveLayout(const QString &Pfad)
{
    const QString ziel = Pfad + QStringLiteral(".pvl");
    const QString temp = Pfad + QStringLiteral(".~pvl");
    const QString backup = Pfad + QStringLiteral(".pvbak");
    // Only what the document uses goes into the pools' sections.
    Strukturen()->ResetUsed();
    FKalender->UpdateUsedResources();
    FFelder->UpdateUsedResources();
    // One step for each picture of the pool and each section; the fields' steps come at once
    // when the document is written.
    const TFortschrittScope fortschritt(*this, false);
    // With 3 pictures in the pool the maximum is 11.
    fortschritt.Zeige(QLatin1Char('"') + QFileInfo(ziel).completeBaseName()
                          + QStringLiteral("\" wird gespeichert ..."),
                      int64_t(MemBilder().Count()) + 8);
    QString grund;
    bool ok = false;
    {
        QFile datei(temp);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            grund = datei.errorString();
        } else {
            try {
                Write(datei, true);
                if (!datei.flush() || !SyncDatei(datei.handle()))
                    grund = SystemFehler(errno);
                else
                    ok = true;
            } catch (const Exception &Fehler) {
                grund = Fehler.Message();
            } catch (const std::exception &Fehler) {
                grund = QString::fromUtf8(Fehler.what());
            }
            datei.close();
            // Closing can still bring up a write error, so success counts only after it.
            if (ok && datei.error() != QFileDevice::NoError) {
                grund = datei.errorString();
                ok = false;
            }
        }
    }
    // A first save has no old file to keep. If a wanted backup fails, the whole save fails and the
    // present ".pvl" stays untouched.
    if (ok && Optionen().BackupFile && QFileInfo::exists(ziel))
        ok = MacheBackup(ziel, backup, grund);
    if (ok) {
        // One step from the old file to the new one: a crash leaves either.
        if (::rename(QFile::encodeName(temp).constData(), QFile::encodeName(ziel).constData())
            != 0) {
            grund = SystemFehler(errno);
            ok = false;
        }
    }
    if (!ok) {
        // The temporary file goes on each failure, while name, path and the changed mark keep
        // their values, so the layout still counts as unsaved.
        QFile::remove(temp);
        TLayoutMeldung meldung;
        meldung.Titel = QStringLiteral("Fehler beim Speichern der Layout-Datei:");
        meldung.Text
            = QStringLiteral("Beim Speichern der Datei \"%1\" trat ein Fehler auf!\n\nGrund: %2")
                  .arg(DateiName(ziel), grund);
        ZeigeLayoutMeldung(meldung);
        return false;
    }
    SyncOrdner(QFileInfo(ziel).absolutePath());
    const QFileInfo info(ziel);
    LayoutName = info.completeBaseName();
    FullPath = Pfad;
    LastLayoutFolder = info.absolutePath();
    SetLayoutGeaendert(false);
    AddToHistory(Optionen().History, Pfad, LayoutsFolder());
    return true;
}

// ----- Names, command line and history -----

QString LayoutsFolder()
{
    return IncludeTrailingPathDelimiter(Optionen().RootPath) + QStringLiteral("Layouts/");
}

// A bare name belongs to the layouts folder and loses only a ".pvl" ending, so "a.b" becomes
// "a.b.pvl" there. With a slash it is a path, whose extension is replaced: "/x/a.txt" gives
// "/x/a.pvl".
QString LayoutPfad(const QString &Name, const QString &Layouts)
{
    if (!Name.contains(QLatin1Char('/'))) {
        // "x.pvl" names the same layout as "x", not "x.pvl.pvl".
        const QString name
            = Name.endsWith(QLatin1String(".pvl"), Qt::CaseInsensitive) ? Name.chopped(4) : Name;
        return IncludeTrailingPathDelimiter(Layouts) + name + QStringLiteral(".pvl");
    }
    return OhneExtension(Name) + QStringLiteral(".pvl");
}

// Argument 0 is the program itself. The first argument that is neither empty nor an option wins;
// without one the result is an empty string.
QString LayoutAusKommandozeile(const QStringList &Argumente, const QString &Layouts)
{
    for (qsizetype i = 1; i < Argumente.size(); ++i) {
        const QString &argument = Argumente[i];
        if (argument.isEmpty() || argument.startsWith(QLatin1Char('-')))
            continue;
        return LayoutPfad(argument, Layouts);
    }
    return {};
}

void AddToHistory(QStringList &History, const QString &Path, const QString &Layouts)
{
    QString eintrag = Path;
    const QString ordner = IncludeTrailingPathDelimiter(Layouts);
    // Layouts directly in the layouts folder are stored by bare name, as "Plan" for
    // "/r/Layouts/Plan". One in a subfolder keeps its full path, since HistoryPfad tells the two
    // forms apart by the slash.
    if (eintrag.startsWith(ordner, Qt::CaseInsensitive)
        && !eintrag.mid(ordner.size()).contains(QLatin1Char('/')))
        eintrag = eintrag.mid(ordner.size());
    // An entry already present moves to the front instead of appearing twice.
    const qsizetype alt = History.indexOf(eintrag);
    if (alt >= 0)
        History.removeAt(alt);
    // Makes room before the insertion, so the list ends with HistoryMax entries at most.
    while (History.size() >= HistoryMax)
        History.removeLast();
    History.prepend(eintrag);
}

// The reverse of AddToHistory. LayoutPfad would not do here: it would cut "/x/Plan.v2" to
// "/x/Plan" before adding the extension.
QString HistoryPfad(const QString &Eintrag, const QString &Layouts)
{
    // Entries have no extension: ".pvl" is appended, so that a dot in a name stays.
    if (!Eintrag.contains(QLatin1Char('/')))
        return IncludeTrailingPathDelimiter(Layouts) + Eintrag + QStringLiteral(".pvl");
    return Eintrag + QStringLiteral(".pvl");
}

} // namespace opv
