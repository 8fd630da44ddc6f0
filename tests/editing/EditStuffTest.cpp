/*
 * Drives the edit helper through selecting, copying, pasting, cutting, deleting, cloning and
 * duplicating fields, and through writing them to the clipboard. A case places fields on the
 * fixture's pages, selects them, runs commands and compares selection, layers, field collection
 * and undo list, which have to agree afterwards. Copy buffer and clipboard are separate paths:
 * EditPaste takes its fields from the buffer, while the bytes for the clipboard are read back by
 * the collection's PasteData. The suite names are aliases of one fixture, so they only group the
 * cases.
 */
#include "editing/EditStuff.h"

#include "EditTestSupport.h"
#include "base/Exceptions.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldText.h"
#include "controls/AppInterface.h"
#include "controls/MyComboBox.h"
#include "support/TestEnvironment.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::EditFixture;

// An embedded object, as far as the clipboard is concerned: only its kind matters.
class TOleFeld : public TFeldFlaeche
{
public:
    explicit TOleFeld(TLayoutBereich *Bereich)
        : TFeldFlaeche(ftObjekt, Bereich, 100, 100, nullptr)
    {
    }
};

// A field that notes the clipboard flag while it is written, or fails to be written.
class TSchreibFeld : public TFeldFlaeche
{
public:
    // Fehler chooses whether _Write throws after it has noted the flag.
    TSchreibFeld(TLayoutBereich *Bereich, bool Fehler)
        : TFeldFlaeche(Bereich, 100, 100, nullptr)
        , FFehler(Fehler)
    {
    }
    void _Write(TWriter &Writer) const override
    {
        // Noted before the throw, so that the failing case can also tell that the flag was set
        // during the write.
        FFlagBeimSchreiben = CopyFullPictures();
        if (FFehler)
            throw EWriteError(QStringLiteral("voll"));
        TFeldFlaeche::_Write(Writer);
    }
    // Mutable because _Write is const and still has to leave its note here.
    mutable bool FFlagBeimSchreiben = false;

private:
    bool FFehler;
};

using EditSelection = EditFixture;

TEST_F(EditSelection, AFieldOnAnotherPageStartsAFreshSelection)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    TFeldBasis *b = Flaeche(Bereich(1, 2), 100, 1200, 200, 100, oben);
    TFeldBasis *fremd = Flaeche(Bereich(2, 1), 100, 100, 200, 100, seite2->Layers()->AktLayer());
    // Fields from both areas and from different layers of one page join a single selection, as
    // long as the page is the same.
    helper.AddSelBuffer(a, false);
    helper.AddSelBuffer(b, false);
    EXPECT_EQ(StatusText(), QStringLiteral("~2~ Objekte auf Ebene ~Standard~ ausgewählt."));
    EXPECT_EQ(helper.AnzahlObjekte(), QStringLiteral("~2~ Objekte"));

    // The field of page 2 pushes out both fields of page 1 and clears their selected state as
    // well, so that one item remains instead of three.
    helper.AddSelBuffer(fremd, false);
    ASSERT_EQ(helper.SelCount(), 1);
    EXPECT_EQ(helper.GetSelItem(0), fremd);
    EXPECT_FALSE(a->Selected());
    EXPECT_FALSE(b->Selected());
    EXPECT_TRUE(fremd->Selected());
}

TEST_F(EditSelection, RemovingTheCurrentFieldMakesTheNextOneCurrent)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 400, 100, 200, 100);
    Waehle({a, b});
    // Waehle made a the current field. Taking it out of the selection hands that role to b, and
    // once b goes too there is no current field left.
    helper.DelSelBuffer(a);
    EXPECT_EQ(AktFeld(), b);
    EXPECT_FALSE(a->Selected());
    helper.DelSelBuffer(b);
    EXPECT_EQ(AktFeld(), nullptr);
    EXPECT_EQ(StatusText(),
              QStringLiteral("Keine Objekte ausgewählt. Klicken oder Ziehen um "
                             "Objekte auszuwählen."));
    EXPECT_EQ(helper.SelectedObjekte(), QStringLiteral("Keine Objekte"));
}

TEST_F(EditSelection, TheSelectionIsCountedByKindInTheKindsOrder)
{
    // Selected first but listed last, since the list is ordered by kind and not by the order of
    // selecting. The field is in the collection but on no layer, which counting does not need.
    TFeldBasis *ole = felder.Add(std::make_unique<TOleFeld>(Bereich(1, 1)));
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 400, 100, 200, 100);
    Waehle({ole, a, b});
    TStrings liste;
    helper.GetSelected(liste);
    ASSERT_EQ(liste.Count(), 2);
    EXPECT_EQ(liste.Strings(0), QStringLiteral("Fläche: 2"));
    EXPECT_EQ(liste.Strings(1), QStringLiteral("Objekt (OLE): 1"));
}

TEST_F(EditSelection, AListOfFieldsChangesTheFieldsWhoseSelectionDiffers)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 400, 100, 200, 100);
    TFeldBasis *c = Flaeche(Bereich(1, 1), 700, 100, 200, 100);
    Waehle({a, b});
    std::vector<TFeldBasis *> geaendert;
    TEditHelperHooks hooks;
    // The hook only notes the field and leaves the selection alone, so the comparison of list and
    // selection is not disturbed while it runs.
    hooks.ChangeFeld = [&](TFeldBasis *feld, bool clear, bool edit, bool mark) {
        EXPECT_FALSE(clear);
        EXPECT_FALSE(edit);
        EXPECT_TRUE(mark);
        geaendert.push_back(feld);
    };
    SetEditHelperHooks(hooks);
    TMyListBox liste;
    liste.setSelectionMode(QAbstractItemView::MultiSelection);
    for (TFeldBasis *feld : {c, b, a})
        liste.AddItem(feld->GetTypeName(), feld);
    // This row carries no field. It is marked below all the same, to show that such a row is
    // passed over.
    liste.AddItem(QStringLiteral("ohne Feld"));
    liste.item(0)->setSelected(true);
    liste.item(1)->setSelected(true);
    liste.item(3)->setSelected(true);
    // Against the selection {a, b}: c is marked but not selected, b is both, a is selected but not
    // marked. So c and a are reported, in the order of the rows.
    helper.UpdateSelBuffer(&liste);
    EXPECT_EQ(geaendert, (std::vector<TFeldBasis *> {c, a}));
}

using EditCommands = EditFixture;

TEST_F(EditCommands, PastingTwiceGivesTwoSetsOfCopiesRightAndDownOfTheOriginals)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 500, 300, 200, 100);
    Waehle({a, b});
    helper.EditCopy();
    ASSERT_EQ(helper.CopyCount(), 2);
    // Both rounds paste from the same buffer, and the offset counts from the originals, not from
    // the previous copies: a at 100 gives a copy at 119 each time. The second set therefore lies
    // exactly on the first.
    for (int runde = 0; runde < 2; ++runde) {
        helper.EditPaste(Bereich(1, 1));
        ASSERT_EQ(helper.SelCount(), 2);
        for (int i = 0; i < 2; ++i) {
            const TFeldBasis *original = i == 0 ? a : b;
            const TFeldBasis *kopie = helper.GetSelItem(i);
            EXPECT_NE(kopie, original);
            EXPECT_FLOAT_EQ(kopie->AbsPosX(), original->AbsPosX() + 19);
            EXPECT_FLOAT_EQ(kopie->AbsPosY(), original->AbsPosY() + 19);
            EXPECT_EQ(kopie->Layer(), unten);
        }
        EXPECT_EQ(AktFeld(), helper.GetSelItem(0));
    }
    // Two originals and two rounds of two copies. Pasting does not use up the buffer, which still
    // holds its 2.
    EXPECT_EQ(felder.Count(), 6);
    EXPECT_EQ(helper.CopyCount(), 2);
}

TEST_F(EditCommands, UndoingAPasteRemovesThePastedCopies)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 500, 300, 200, 100);
    Waehle({a, b});
    helper.EditCopy();
    helper.EditPaste(Bereich(1, 1));
    ASSERT_EQ(felder.Count(), 4);
    ASSERT_EQ(undo.GetUndoAction(), uaSelGroupNew);
    // Takes the collection from 4 fields back to 2. The originals are still the same objects in
    // the same order on their layer, and the copy buffer is untouched, so the copies could be
    // pasted again.
    helper.UndoGroupNew();
    EXPECT_EQ(felder.Count(), 2);
    EXPECT_EQ(felder.Find(a->ID()), a);
    EXPECT_EQ(felder.Find(b->ID()), b);
    EXPECT_EQ(unten->Felder(), (std::vector<TFeldBasis *> {a, b}));
    EXPECT_EQ(helper.SelCount(), 0);
    EXPECT_EQ(helper.CopyCount(), 2);
}

TEST_F(EditCommands, CutTakesEachFieldFromItsOwnLayerAndUndoPutsItBack)
{
    // A rubber band selects across layers.
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 200, 100, unten);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 500, 100, 200, 100, oben);
    // The IDs are read before the cut. Afterwards the fields are no longer in the collection, so
    // the checks compare IDs and do not go through a and b.
    const int32_t idA = a->ID(), idB = b->ID();
    Waehle({a, b});
    helper.EditCut();
    EXPECT_EQ(unten->Count(), 0);
    EXPECT_EQ(oben->Count(), 0);
    EXPECT_EQ(felder.Count(), 0);
    EXPECT_EQ(helper.CopyCount(), 2);
    EXPECT_EQ(helper.SelCount(), 0);
    EXPECT_EQ(AktFeld(), nullptr);
    EXPECT_TRUE(LayoutGeaendert());
    EXPECT_EQ(undo.GetUndoText().contains(QStringLiteral("ausschneiden")), true);

    // Each field returns to the layer it was cut from, under its old ID, and both are selected
    // again.
    helper.UndoGroupDeleted();
    ASSERT_EQ(unten->Count(), 1);
    ASSERT_EQ(oben->Count(), 1);
    EXPECT_EQ(unten->GetFeld(0)->ID(), idA);
    EXPECT_EQ(oben->GetFeld(0)->ID(), idB);
    EXPECT_EQ(helper.SelCount(), 2);
}

TEST_F(EditCommands, DeleteTakesEachFieldFromItsOwnLayer)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 200, 100, unten);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 500, 100, 200, 100, oben);
    Waehle({a, b});
    helper.EditDelete();
    EXPECT_EQ(unten->Count(), 0);
    EXPECT_EQ(oben->Count(), 0);
    EXPECT_EQ(felder.Count(), 0);
    // One undo step covers both fields although they were taken from two layers.
    EXPECT_EQ(undo.UndoCount(), 1);
}

TEST_F(EditCommands, CloningStopsAtTheAreasEdge)
{
    // The area is 2100 wide. A width of 400 and a gap of 100 put the copies 500 apart: they start
    // at 500, 1000 and 1500, the last ending at 1900. A fourth would reach from 2000 to 2400, so 3
    // of the 5 requested copies are made.
    Bereich(1, 1)->SetValues(0, 0, 1050, 2100);
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 0, 100, 400, 100);
    Waehle({feld});
    int32_t kopiert = 0;
    EXPECT_TRUE(helper.EditClone(5, 100, true, kopiert));
    EXPECT_EQ(kopiert, 3);
    ASSERT_EQ(unten->Count(), 4);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FLOAT_EQ(unten->GetFeld(i)->AbsPosX(), 500.0f * float(i));
    EXPECT_EQ(undo.UndoCount(), 1);
}

TEST_F(EditCommands, ACloneThatFitsNoCopyRecordsNothing)
{
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 2000, 100, 400, 100);
    Waehle({feld});
    int32_t kopiert = 0;
    // The first copy would reach from 2500 to 2900, for which the area has no room. The call still
    // returns true, so a caller has to look at the count to learn that nothing was made. Without a
    // copy there is neither an undo step nor a changed layout.
    EXPECT_TRUE(helper.EditClone(2, 100, true, kopiert));
    EXPECT_EQ(kopiert, 0);
    EXPECT_EQ(unten->Count(), 1);
    EXPECT_EQ(undo.UndoCount(), 0);
    EXPECT_FALSE(LayoutGeaendert());
}

TEST_F(EditCommands, TheCopyBufferIsEmptiedForANewDocument)
{
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    Waehle({feld});
    helper.EditCopy();
    ASSERT_EQ(helper.CopyCount(), 1);
    helper.ClearCopyBuffer();
    EXPECT_EQ(helper.CopyCount(), 0);
    // Pasting from an empty buffer adds no field and leaves no empty undo step behind.
    helper.EditPaste(Bereich(1, 1));
    EXPECT_EQ(felder.Count(), 1);
    EXPECT_EQ(undo.UndoCount(), 0);
}

TEST_F(EditCommands, DuplicatesBecomeTheSelection)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    Waehle({a});
    // A duplicate is shifted by 20, from 100 to 120, where a paste shifts by 19. A single new
    // field is recorded as uaFieldNew, not as a group.
    helper.EditDuplicate();
    ASSERT_EQ(helper.SelCount(), 1);
    TFeldBasis *kopie = helper.GetSelItem(0);
    EXPECT_NE(kopie, a);
    EXPECT_EQ(AktFeld(), kopie);
    EXPECT_FLOAT_EQ(kopie->AbsPosX(), 120);
    EXPECT_FLOAT_EQ(kopie->AbsPosY(), 120);
    EXPECT_EQ(undo.GetUndoAction(), uaFieldNew);
}

using EditClipboard = EditFixture;

TEST_F(EditClipboard, EmbeddedObjectsAreLeftOut)
{
    Waehle({felder.Add(std::make_unique<TOleFeld>(Bereich(1, 1)))});
    // The object is dropped before anything is written, so the bytes are those of an empty field
    // list. Copying still puts this empty list on the clipboard.
    EXPECT_EQ(helper.ClipboardBytes(), TOPVFelder::ClipboardData({}));
    helper.ClipboardCopy(QString::fromLatin1(ClipboardFieldFormatName));
    const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->data(ClipboardPrintFieldMimeType()), TOPVFelder::ClipboardData({}));
}

TEST_F(EditClipboard, ACalendarTextFieldChoosesTheProgramsOwnFormat)
{
    TFeldBasis *flaeche = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    const QString eigenes = QString::fromLatin1(ClipboardFieldFormatName);
    Waehle({flaeche});
    EXPECT_EQ(helper.ClipboardFormat(eigenes), QStringLiteral("OVK: ODP-Field"));
    // The area field stays selected. One calendar text field among the selected ones is enough to
    // change the format for the whole selection.
    helper.AddSelBuffer(
        felder.Add(std::make_unique<TFeldText>(Bereich(1, 1), nullptr, 100.0f, 400.0f)), false);
    EXPECT_EQ(helper.ClipboardFormat(eigenes), QStringLiteral("OVK: OPV-Field"));
}

TEST_F(EditClipboard, TheFlagHoldsWhileWritingAndIsClearedAlsoOnFailure)
{
    // Add returns the base type. The cast holds because the object was created as a TSchreibFeld
    // in the same statement.
    auto *gut = static_cast<TSchreibFeld *>(
        felder.Add(std::make_unique<TSchreibFeld>(Bereich(1, 1), false)));
    Waehle({gut});
    helper.ClipboardCopy(QString::fromLatin1(ClipboardFieldFormatName));
    EXPECT_TRUE(gut->FFlagBeimSchreiben);
    EXPECT_FALSE(CopyFullPictures());

    auto *schlecht = static_cast<TSchreibFeld *>(
        felder.Add(std::make_unique<TSchreibFeld>(Bereich(1, 1), true)));
    Waehle({schlecht});
    // The exception has to reach the caller, yet the flag must be down again by then; left set, it
    // would also apply to later writes that are not meant for the clipboard.
    EXPECT_THROW(helper.ClipboardCopy(QString::fromLatin1(ClipboardFieldFormatName)), EWriteError);
    EXPECT_TRUE(schlecht->FFlagBeimSchreiben);
    EXPECT_FALSE(CopyFullPictures());
}

TEST_F(EditClipboard, PastedClipboardFieldsAreSelectedAndRecorded)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 500, 100, 200, 100);
    Waehle({a, b});
    const QByteArray bytes = helper.ClipboardBytes();
    // The new fields go to the same page as a and b and would join them in the selection.
    // AddUndoPaste is given no fields, so just the pasted ones have to be selected when it is
    // called.
    helper.ClearSelBuffer();
    const std::vector<TFeldBasis *> eingefuegt = felder.PasteData(bytes, Bereich(1, 2));
    ASSERT_EQ(eingefuegt.size(), 2u);
    for (TFeldBasis *feld : eingefuegt)
        helper.AddSelBuffer(feld, false);
    helper.AddUndoPaste();
    EXPECT_EQ(undo.GetUndoAction(), uaSelGroupNew);
    helper.UndoGroupNew();
    EXPECT_EQ(felder.Count(), 2);
}

using ClipboardArtifact = EditFixture;

// The clipboard's bytes of two area fields, read back through the field collection's paste.
TEST_F(ClipboardArtifact, TwoAreaFields)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 400, 300);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 700, 200, 250, 150);
    Waehle({a, b});
    const QByteArray bytes = helper.ClipboardBytes();
    // The typed values' bytes: true (9), the area kind's tag 0xFEFF + 5 as a 32-bit integer
    // (4, little-endian), ...; the stream ends with false (8).
    ASSERT_GT(bytes.size(), 6);
    // The tag works out as 0xFF04, hence 04 FF 00 00 after its type byte. The length is given
    // because the literal contains zero bytes, at which a conversion without it would stop.
    EXPECT_EQ(bytes.left(6), QByteArray("\x09\x04\x04\xFF\x00\x00", 6));
    EXPECT_EQ(bytes.back(), '\x08');
    QFile datei(QDir(folder).filePath(QStringLiteral("clipboard-fields.bin")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    ASSERT_EQ(datei.write(bytes), bytes.size());
    datei.close();

    // The file was closed first, which flushes what was written, so the fields come from the
    // stored bytes and not from those in memory.
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const std::vector<TFeldBasis *> gelesen = felder.PasteData(datei.readAll(), Bereich(1, 2));
    ASSERT_EQ(gelesen.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const TFeldBasis *original = i == 0 ? a : b;
        EXPECT_EQ(gelesen[i]->FeldType(), ftFlaeche);
        // The originals are still in the collection, so the fields read back need IDs of their
        // own.
        EXPECT_NE(gelesen[i]->ID(), original->ID());
        EXPECT_EQ(gelesen[i]->Bereich(), Bereich(1, 2));
        // PosX and PosY are compared instead of the absolute places, because the fields were
        // pasted into another area than that of the originals.
        EXPECT_FLOAT_EQ(gelesen[i]->PosX(), original->PosX());
        EXPECT_FLOAT_EQ(gelesen[i]->PosY(), original->PosY());
        EXPECT_FLOAT_EQ(gelesen[i]->Width(), original->Width());
        EXPECT_FLOAT_EQ(gelesen[i]->Height(), original->Height());
    }
}

} // namespace
} // namespace opv
