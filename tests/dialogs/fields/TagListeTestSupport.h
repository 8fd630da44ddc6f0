#pragma once
// What the tests of the day pictures and day notes share: a fixed today, a calendar field with
// dated entries, and answers to the modal dialogs that the frames and dialogs open.
#include "base/Clock.h"
#include "base/DateTime.h"
#include "calendar/OPV_Notizen.h"
#include "calendar/OPV_TagBilder.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "pictures/BildInfo.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QList>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

namespace opv::test {

// The frame of a day list shown at its test size with Feld's entries.
template<typename Frame> void ZeigeTagListe(Frame &Liste, TFeldKalender &Feld)
{
    Liste.resize(460, 280);
    Liste.show();
    Liste.SetInfos(&Feld);
    QApplication::processEvents();
}

// The days of a list of dated entries, in the list's order.
template<typename Eintraege> QList<TDateTime> TageDer(const Eintraege &Liste)
{
    QList<TDateTime> tage;
    for (int32_t i = 0; i < Liste.Count(); ++i)
        tage << Liste.Items(i)->FDatum;
    return tage;
}

// Today is 15 June 2026, at ten in the morning, for the life of the object.
class TFesterTag
{
public:
    TFesterTag()
    {
        TClock::SetSource([] { return QDateTime(Heute(), QTime(10, 0)); });
    }
    ~TFesterTag() { TClock::SetSource({}); }
    TFesterTag(const TFesterTag &) = delete;
    TFesterTag &operator=(const TFesterTag &) = delete;
    static QDate Heute() { return {2026, 6, 15}; }
};

inline TDateTime Tag(int Monat, int TagImMonat)
{
    return DateToDateTime(QDate(2026, Monat, TagImMonat));
}

inline TNotizInfo *NeueNotiz(TFeldKalender &Feld, TDateTime Datum, const QString &Text)
{
    auto *notiz = new TNotizInfo;
    notiz->FDatum = Datum;
    notiz->FText = Text;
    Feld.Notizen().AddNotiz(notiz);
    return notiz;
}

inline QImage FarbBild(QRgb Farbe)
{
    QImage bild(40, 30, QImage::Format_ARGB32);
    bild.fill(Farbe);
    return bild;
}

inline TTagBildInfo *
NeuesBild(TFeldKalender &Feld, TDateTime Datum, const QString &Name, QRgb Farbe)
{
    auto *bild = new TTagBildInfo;
    bild->FDatum = Datum;
    bild->FName = Name;
    EXPECT_TRUE(bild->BildInfo->LoadBitmap(FarbBild(Farbe)));
    Feld.Bilder().AddBild(bild);
    return bild;
}

// Runs Antwort on the modal window once it is up; a test that goes wrong must not hang on a
// window nobody closes.
inline void BeiModal(std::function<void(QWidget &)> Antwort)
{
    QTimer::singleShot(0, qApp, [Antwort] {
        QWidget *fenster = QApplication::activeModalWidget();
        ASSERT_NE(fenster, nullptr);
        QTimer::singleShot(20000, fenster, [fenster] { fenster->close(); });
        Antwort(*fenster);
    });
}

// Runs Antwort once Fenster is the modal window on top.
inline void WennOben(QWidget *Fenster, std::function<void()> Antwort, int Versuche = 2000)
{
    QTimer::singleShot(0, qApp, [Fenster, Antwort, Versuche] {
        if (QApplication::activeModalWidget() == Fenster) {
            Antwort();
            return;
        }
        ASSERT_GT(Versuche, 0) << "the window did not come up";
        WennOben(Fenster, Antwort, Versuche - 1);
    });
}

// Answers the message box with its button Nummer (1: the first) and keeps the text it showed.
inline void Antworte(TExtDialog &Dialog, int Nummer, QString *Gezeigt = nullptr)
{
    QTimer::singleShot(0, &Dialog, [&Dialog, Nummer, Gezeigt] {
        ASSERT_NE(Dialog.Window(), nullptr);
        if (Gezeigt)
            *Gezeigt = Dialog.Window()->ShownText;
        auto *button
            = Dialog.Window()->findChild<TImgButton *>(QStringLiteral("Btn%1").arg(Nummer));
        ASSERT_NE(button, nullptr);
        button->click();
    });
}

inline QStringList ListenTexte(const TMyListBox &Liste)
{
    QStringList texte;
    for (int32_t i = 0; i < Liste.count(); ++i)
        texte << Liste.ItemText(i);
    return texte;
}

} // namespace opv::test
