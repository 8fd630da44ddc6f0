/*
 * Pins how the program-wide collections of persons, appointment kinds and resources hand out
 * identifiers, sort, answer for missing items and go to and from their files, and how per-field
 * settings lists point into them. The collections outlive a test, so the fixture empties them
 * before and after the body and gives Write and Read a temporary folder. Files and print streams
 * are compared as whole byte strings, so a change of field order or width fails here.
 */
#include "calendar/OPV_Personen.h"

#include "CalendarTestSupport.h"
#include "base/SortList.h"
#include "calendar/OPV_Ressourcen.h"
#include "calendar/OPV_TerminArten.h"
#include "calendar/OPV_TerminGruppen.h"
#include "support/StreamBytes.h"

#include <QBuffer>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// Builds the stream form of a 64-bit integer: the type byte 19, then eight bytes with the lowest
// first. 0xFF336699 gives 19, then 99 66 33 FF and four zero bytes. Opaque colours need this width
// because they exceed the signed 32-bit maximum 0x7FFFFFFF.
QByteArray VInt64Pers(int64_t value)
{
    QByteArray out(1, char(19));
    for (int i = 0; i < 8; ++i)
        out += char((uint64_t(value) >> (8 * i)) & 0xFF);
    return out;
}

// Empties a program-wide collection through the print path, which also resets its placeholder.
template<class B> void LeereBestand(B &bestand)
{
    // Version 1 and count 0 make a well-formed stream without items; taking the magic from the
    // collection lets one helper serve the three of them.
    const QByteArray empty = Cat({VStr(bestand.Magic().toLatin1().constData()), VInt(1), VInt(0)});
    // ASSERT_TRUE leaves just the lambda, so a refused stream is recorded as a failure but the
    // caller runs on.
    ReadFrom(empty, [&](TReader &reader) { ASSERT_TRUE(bestand.ReadPrint(reader)); });
}

// Hands the new person to the collection, which assigns FIntID. The caller does not own the
// pointer: it is good until DelPerson or until the collection is read again, since reading builds
// new items.
TPersonInfo *NeuePerson(const char *nachname, const char *vorname, const char *anzeige = "")
{
    auto *person = new TPersonInfo(StandardGruppe());
    person->FNachname = QString::fromUtf8(nachname);
    person->FVorname = QString::fromUtf8(vorname);
    person->FAnzeige = QString::fromUtf8(anzeige);
    Personen().AddPerson(person);
    return person;
}

class PlannerItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LeereBestand(Personen());
        LeereBestand(TerminArten());
        LeereBestand(Ressourcen());
    }
    void TearDown() override { SetUp(); }
    TempDataFolder FFolder;
};

} // namespace

TEST_F(PlannerItems, IdentifiersAreTheHighestPlusOne)
{
    TPersonInfo *a = NeuePerson("A", "");
    TPersonInfo *b = NeuePerson("B", "");
    TPersonInfo *c = NeuePerson("C", "");
    EXPECT_EQ(a->FIntID, 1);
    EXPECT_EQ(b->FIntID, 2);
    EXPECT_EQ(c->FIntID, 3);
    Personen().DelPerson(c);
    EXPECT_EQ(NeuePerson("D", "")->FIntID, 3); // reuse of the highest is intended
    // Persons 2 and 3 remain. The gap at 1 stays open and the new person gets 3 + 1 = 4.
    Personen().DelPerson(a);
    EXPECT_EQ(NeuePerson("E", "")->FIntID, 4);

    // Kinds and resources count for themselves: persons have reached 4, yet the first item of
    // either collection gets 1.
    auto *art = new TTerminArt(StandardGruppe());
    TerminArten().AddInfo(art);
    EXPECT_EQ(art->FIntID, 1);
    auto *res = new TRessource(StandardGruppe());
    Ressourcen().AddInfo(res);
    EXPECT_EQ(res->FIntID, 1);
}

struct PersonTextCase
{
    const char *nachname;
    const char *vorname;
    const char *anzeige;
    const char *text;
};

class PersonListText : public ::testing::TestWithParam<PersonTextCase>
{
};

// The comma appears just when both names are set, and the display name follows in parentheses
// after a blank. That blank stays even without names, so the last case begins with a space.
TEST_P(PersonListText, JoinsTheNamesThatAreSet)
{
    TPersonInfo person(StandardGruppe());
    person.FNachname = QString::fromUtf8(GetParam().nachname);
    person.FVorname = QString::fromUtf8(GetParam().vorname);
    person.FAnzeige = QString::fromUtf8(GetParam().anzeige);
    EXPECT_EQ(TPersonInfo::ListenText(&person), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Names,
                         PersonListText,
                         ::testing::Values(PersonTextCase {"Maier", "Eva", "", "Maier, Eva"},
                                           PersonTextCase {"", "Eva", "Mama", "Eva (Mama)"},
                                           PersonTextCase {"Maier", "", "", "Maier"},
                                           PersonTextCase {"Maier", "Eva", "E", "Maier, Eva (E)"},
                                           PersonTextCase {"", "", "Opa", " (Opa)"}));

TEST_F(PlannerItems, ListsInNameOrderOfTheGroup)
{
    NeuePerson("Zander", "Anna");
    NeuePerson("ärger", "Bert"); // the locale's order, not the code points'
    NeuePerson("Berg", "Carl");
    NeuePerson("berg", "Anton");
    TStrings strings;
    Personen().FuelleListe(strings, StandardGruppe());
    ASSERT_EQ(strings.Count(), 4);
    EXPECT_EQ(strings.Strings(0), QStringLiteral("ärger, Bert"));
    // Berg and berg count as the same last name, so the first name decides and Anton precedes
    // Carl; a comparison by code points would put the capital B first.
    EXPECT_EQ(strings.Strings(1), QStringLiteral("berg, Anton"));
    EXPECT_EQ(strings.Strings(2), QStringLiteral("Berg, Carl"));
    EXPECT_EQ(strings.Strings(3), QStringLiteral("Zander, Anna"));
    // The list still holds four lines here. Filling it for a group without persons must clear
    // them, so FuelleListe replaces instead of appending.
    Personen().FuelleListe(strings, KeineGruppe());
    EXPECT_EQ(strings.Count(), 0);
}

TEST_F(PlannerItems, MissingIdentifiersGiveTheLastingPlaceholder)
{
    TPersonInfo *placeholder = Personen().Platzhalter();
    ASSERT_NE(placeholder, nullptr);
    // An identifier that is absent, zero or negative gives the placeholder instead of null, so
    // callers can use the result without a null check.
    EXPECT_EQ(Personen().GetPerson(7), placeholder);
    EXPECT_EQ(Personen().GetPerson(0), placeholder);
    EXPECT_EQ(Personen().GetPerson(-3), placeholder);
    EXPECT_EQ(placeholder->FIntID, 0);
    EXPECT_EQ(placeholder->FGruppe, StandardGruppe());
    EXPECT_EQ(placeholder->FMuster, HatchStyleTotal);
    // Reading again resets it in place: what pointed at it still does.
    LeereBestand(Personen());
    EXPECT_EQ(Personen().Platzhalter(), placeholder);
    EXPECT_EQ(TerminArten().GetInfo(1), TerminArten().Platzhalter());
    EXPECT_EQ(Ressourcen().GetInfo(1), Ressourcen().Platzhalter());
}

TEST_F(PlannerItems, PersonsFileHasTheFrameAndFieldsInOrder)
{
    TPersonInfo *person = NeuePerson("Maier", "Eva", "Mama");
    person->FKuerzel = QStringLiteral("EM");
    person->FFarbe = 0xFF336699u;
    person->FMuster = 5;
    Personen().Write();
    // The frame is magic, version 1 and count 1. The person follows with identifier 1, a further
    // integer 0, the three names, FKuerzel, the colour as 64-bit and the hatch.
    const QByteArray expected
        = Cat({VStr("@PVD_PERSONEN@"), VInt(1), VInt(1), VInt(1), VInt(0), VStr("Maier"),
               VStr("Eva"), VStr("Mama"), VStr("EM"), VInt64Pers(0xFF336699u), VInt(5)});
    EXPECT_EQ(FFolder.Get(QStringLiteral("Personen.pvd3")), expected);

    // Emptying works on memory and leaves the file alone, so Read has to bring the person back
    // from disk.
    LeereBestand(Personen());
    ASSERT_TRUE(Personen().Read());
    ASSERT_EQ(Personen().Count(), 1);
    EXPECT_EQ(Personen().GetPerson(1)->FAnzeige, QStringLiteral("Mama"));
    Personen().Write();
    EXPECT_EQ(FFolder.Get(QStringLiteral("Personen.pvd3")), expected);
}

TEST_F(PlannerItems, KindsAndResourcesFilesRoundTrip)
{
    auto *art = new TTerminArt(StandardGruppe());
    art->FName = QStringLiteral("Dienst");
    art->FFarbe = 0x80FF0000u;
    TerminArten().AddInfo(art);
    auto *res = new TRessource(StandardGruppe());
    res->FName = QStringLiteral("Auto");
    res->FKuerzel = QStringLiteral("A");
    res->FFarbe = 0xFF00FF00u;
    res->FMuster = 0;
    Ressourcen().AddInfo(res);
    TerminArten().Write();
    Ressourcen().Write();
    // FMuster of the kind was not set above, so the 53 is its default. A kind writes no FKuerzel,
    // so its colour follows the name directly, unlike in a resource.
    const QByteArray kinds = Cat({VStr("@PVD_TARTEN@"), VInt(1), VInt(1), VInt(1), VInt(0),
                                  VStr("Dienst"), VInt64Pers(0x80FF0000u), VInt(53)});
    const QByteArray resources = Cat({VStr("@PVD_RESSOURCEN@"), VInt(1), VInt(1), VInt(1), VInt(0),
                                      VStr("Auto"), VStr("A"), VInt64Pers(0xFF00FF00u), VInt(0)});
    EXPECT_EQ(FFolder.Get(QStringLiteral("TArten.pvd3")), kinds);
    EXPECT_EQ(FFolder.Get(QStringLiteral("Ressourcen.pvd3")), resources);
    ASSERT_TRUE(TerminArten().Read());
    ASSERT_TRUE(Ressourcen().Read());
    // The print form equals the file form, magic included, so the collections can stand one after
    // the other in a stream. The count of 1 also shows that Read replaced the items and did not
    // append.
    const QByteArray print = Written([](TWriter &writer) {
        TerminArten().WritePrint(writer);
        Ressourcen().WritePrint(writer);
    });
    EXPECT_EQ(print, kinds + resources);
}

struct DamagedPersonsCase
{
    const char *what;
    QByteArray bytes;
};

class DamagedPersonsFile : public ::testing::TestWithParam<DamagedPersonsCase>
{
};

TEST_P(DamagedPersonsFile, IsRefusedAndTakesNothingOver)
{
    TempDataFolder folder;
    LeereBestand(Personen());
    // This person is in memory before the read; finding it alone afterwards shows that a refused
    // file neither clears the collection nor adds to it.
    NeuePerson("Bleibt", "");
    folder.Put(QStringLiteral("Personen.pvd3"), GetParam().bytes);
    EXPECT_FALSE(Personen().Read()) << GetParam().what;
    EXPECT_FALSE(Personen().Fehlertext().isEmpty());
    ASSERT_EQ(Personen().Count(), 1);
    EXPECT_EQ(Personen().Items(0)->FNachname, QStringLiteral("Bleibt"));
    LeereBestand(Personen());
}

// Some values sit one step past the limit: version 2, colour 0x100000000 after the 32-bit maximum
// 0xFFFFFFFF, hatch 54. The file cut short announces two persons and holds one complete, which
// must be dropped again when the second is missing.
INSTANTIATE_TEST_SUITE_P(
    Files,
    DamagedPersonsFile,
    ::testing::Values(
        DamagedPersonsCase {"other magic", Cat({VStr("@PVD_TARTEN@"), VInt(1), VInt(0)})},
        DamagedPersonsCase {"newer version", Cat({VStr("@PVD_PERSONEN@"), VInt(2), VInt(0)})},
        DamagedPersonsCase {"count beyond the bytes",
                            Cat({VStr("@PVD_PERSONEN@"), VInt(1), VInt(0x7FFFFFFF)})},
        DamagedPersonsCase {"negative count", Cat({VStr("@PVD_PERSONEN@"), VInt(1), VInt(-1)})},
        DamagedPersonsCase {
            "colour beyond 32 bits",
            Cat({VStr("@PVD_PERSONEN@"), VInt(1), VInt(1), VInt(1), VInt(0), VStr("X"), VStr(""),
                 VStr(""), VStr(""), VInt64Pers(0x100000000LL), VInt(53)})},
        DamagedPersonsCase {"hatch beyond 53",
                            Cat({VStr("@PVD_PERSONEN@"), VInt(1), VInt(1), VInt(1), VInt(0),
                                 VStr("X"), VStr(""), VStr(""), VStr(""), VInt(0), VInt(54)})},
        DamagedPersonsCase {"cut short",
                            Cat({VStr("@PVD_PERSONEN@"), VInt(1), VInt(2), VInt(1), VInt(0),
                                 VStr("X"), VStr(""), VStr(""), VStr(""), VInt(0), VInt(53)})}));

// The entry a line of the list carries.
TTagPersonInfo *Eintrag(const QListWidget &Box, int Zeile)
{
    // The list box keeps the entry as a void pointer, so the cast must name the type that was
    // stored. Zeile has to be an existing line, since item() gives null outside the range.
    return static_cast<TTagPersonInfo *>(Box.item(Zeile)->data(Qt::UserRole).value<void *>());
}

// Every line's entry joins the field's entries, as if the user had changed each.
void UebernimmAlle(TTagPersonenInfos &Infos, const QListWidget &Box)
{
    for (int i = 0; i < Box.count(); ++i)
        Infos.Uebernimm(Eintrag(Box, i));
}

// Showing the list adds nothing to the field: persons without an entry get a provisional one
// (not shown, columns 0 to 6 of row 0) that joins the field's entries once changed.
TEST_F(PlannerItems, FieldSettingsListProvisionalEntriesThatJoinWhenChangedAndCopy)
{
    TPersonInfo *eva = NeuePerson("Maier", "Eva", "Eva");
    TPersonInfo *tom = NeuePerson("Berg", "Tom", "Tom");
    TTagPersonenInfos infos;
    QListWidget box;
    infos.FillListBox(box, StandardGruppe());
    ASSERT_EQ(box.count(), 2);
    EXPECT_EQ(box.item(0)->text(), QStringLiteral("Tom")); // name order: Berg before Maier
    EXPECT_EQ(box.item(1)->text(), QStringLiteral("Eva"));
    EXPECT_EQ(box.item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(infos.Count(), 0);
    EXPECT_EQ(Written([&](TWriter &writer) { infos.Write(writer); }), Cat({VInt(0)}));
    TTagPersonInfo *vorlaeufig = Eintrag(box, 0);
    EXPECT_EQ(vorlaeufig->FPerson, tom);
    EXPECT_FALSE(vorlaeufig->FAnzeigen);
    EXPECT_EQ(vorlaeufig->FZelle, Rect(0, 0, 6, 0));

    vorlaeufig->FAnzeigen = true;
    vorlaeufig->FZelle = Rect(1, 2, 3, 4);
    infos.Uebernimm(vorlaeufig);
    infos.Uebernimm(vorlaeufig);
    ASSERT_EQ(infos.Count(), 1);
    // The same object moves into the field's entries, not a copy, so the pointer stays good when
    // the box is filled again.
    EXPECT_EQ(infos.GetItem(tom), vorlaeufig);
    EXPECT_EQ(infos.GetItem(eva), nullptr);
    infos.FillListBox(box, StandardGruppe());
    EXPECT_EQ(box.item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(Eintrag(box, 0), vorlaeufig);
    EXPECT_EQ(infos.Count(), 1);
    // Tom's entry is already in and is not added twice; Eva's provisional one joins, which makes
    // two.
    UebernimmAlle(infos, box);
    ASSERT_EQ(infos.Count(), 2);
    EXPECT_EQ(infos.GetItems(0)->FPerson, eva); // by identifier

    TTagPersonenInfos copy;
    copy.Assign(infos);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.GetItem(tom)->FZelle, Rect(1, 2, 3, 4));
    EXPECT_TRUE(copy.GetItem(tom)->FAnzeigen);
    EXPECT_FALSE(copy.GetItem(eva)->FAnzeigen);
    // Assign makes entries of its own, so moving Tom's cell in one field leaves the other field as
    // it was.
    EXPECT_NE(copy.GetItem(tom), infos.GetItem(tom));
}

TEST_F(PlannerItems, FieldSettingsStreamAndFollowDeletedPersons)
{
    TPersonInfo *eva = NeuePerson("Maier", "Eva");
    TPersonInfo *tom = NeuePerson("Berg", "Tom");
    TTagPersonenInfos infos;
    QListWidget box;
    infos.FillListBox(box, StandardGruppe());
    UebernimmAlle(infos, box);
    infos.GetItem(tom)->FAnzeigen = true;
    infos.GetItem(tom)->FZelle = Rect(0, 1, 6, 2);
    const QByteArray bytes = Written([&](TWriter &writer) { infos.Write(writer); });
    // After the count, an entry is the person's identifier, the shown flag and the four edges of
    // its cell range. Eva (1) precedes Tom (2) although the list box shows Tom first.
    EXPECT_EQ(bytes,
              Cat({VInt(2), VInt(1), VBool(false), VInt(0), VInt(0), VInt(6), VInt(0), VInt(2),
                   VBool(true), VInt(0), VInt(1), VInt(6), VInt(2)}));

    // A deleted person leaves the placeholder behind, never a freed one.
    Personen().DelPerson(eva);
    EXPECT_EQ(infos.GetItems(0)->FPerson, Personen().Platzhalter());
    TTagPersonenInfos read;
    // These bytes still name identifier 1, which no longer exists. Its entry is kept with the
    // placeholder, so the count stays 2.
    ReadFrom(bytes, [&](TReader &reader) { read.Read(reader); });
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.GetItem(tom)->FZelle, Rect(0, 1, 6, 2));
    EXPECT_EQ(read.GetItems(0)->FPerson, Personen().Platzhalter());

    // Reading the persons again re-points the settings at the new items.
    Personen().Write();
    ASSERT_TRUE(Personen().Read());
    EXPECT_EQ(read.GetItems(1)->FPerson, Personen().GetPerson(2));
    EXPECT_EQ(read.GetItems(1)->FPerson->FNachname, QStringLiteral("Berg"));

    TTagResInfos resInfos;
    // A count of a million with nothing behind it must end in an exception, not in empty entries.
    ReadFrom(Cat({VInt(1000000)}),
             [&](TReader &reader) { EXPECT_THROW(resInfos.Read(reader), EReadError); });
}
