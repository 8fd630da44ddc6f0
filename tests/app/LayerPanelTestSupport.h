/*
 * Sets up a calendar document, its field collection, undo recording and a visible object overview
 * on the editor's shared globals, so that a test can add fields, select list rows and reach
 * controls by object name. The constructor installs the globals before it builds what uses them,
 * and the destructor takes them away again, so two such environments must not live at once. A
 * second class polls for modal windows and hands each new one the next scripted answer, since a
 * modal window would otherwise hold the test.
 */
#pragma once
// A calendar document with the object overview around it, for the tests of the layers panel.
#include "app/FeldInspektorFrm.h"
#include "app/LayerFrame.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/OrvScrollBox.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "editing/UndoRedoStuff.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace opv::test {

// Accepts each sheet size and stays landscape whatever is set, so the document does not depend on
// a real printer.
class TPanelTestDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

class TPanelTestFlaeche : public TFeldFlaeche
{
public:
    TPanelTestFlaeche(TLayoutBereich *Bereich, float X, float Y)
        : TFeldFlaeche(Bereich, X, Y, nullptr)
    {
    }
    TPanelTestFlaeche(const TPanelTestFlaeche &Source, TCopyKind Kind, float DX, float DY)
        : TFeldFlaeche(Source, Kind, DX, DY)
    {
    }
};

inline void RegisterPanelTestFlaeche()
{
    // The first function makes an empty field without an area, the second a clone in place, the
    // third a copy moved by dx and dy.
    RegisterFeldKlasse(
        ftFlaeche,
        {[](TPreview *) { return std::make_unique<TPanelTestFlaeche>(nullptr, 0.f, 0.f); },
         [](const TFeldBasis &s) -> std::unique_ptr<TFeldBasis> {
             // The cast is unchecked: the source must be a TPanelTestFlaeche, which holds for
             // fields made by this registration or by NewField.
             return std::make_unique<TPanelTestFlaeche>(static_cast<const TPanelTestFlaeche &>(s),
                                                        TFeldBasis::ckClone, 0, 0);
         },
         [](const TFeldBasis &s, float dx, float dy) -> std::unique_ptr<TFeldBasis> {
             return std::make_unique<TPanelTestFlaeche>(static_cast<const TPanelTestFlaeche &>(s),
                                                        TFeldBasis::ckCopy, dx, dy);
         },
         {}});
}

// The first page's layers in the "Ebenen" tab of an overview of its own; undo recorded.
class TEbenenUmgebung
{
public:
    TEbenenUmgebung()
    {
        RegisterPanelTestFlaeche();
        SetAktFelder(&felder);
        // Must stand before the overview is built and the layers are activated, as the frames come
        // from this factory.
        SetLayerFrameFactory(&CreateLayerFrame);
        kalender = std::make_unique<TLayoutKalender>(nullptr, kfDIN_A4_Querformat,
                                                     std::make_shared<TPanelTestDrucker>());
        SetFeldLayout(kalender.get());
        SetUndoRedo(&undo);
        form = std::make_unique<TFrmFeldInspektor>();
        form->resize(260, 560);
        form->show();
        Layers()->Activate();
        Layers()->ActivateLayer(Layer(0));
        // Delivers the events left by showing and activating, so a test starts with a settled
        // panel.
        QCoreApplication::processEvents();
    }
    ~TEbenenUmgebung()
    {
        // The undo steps go first, while the calendar and the field collection still exist.
        undo.Clear();
        SetUndoRedo(nullptr);
        SetAktFeld(nullptr);
        form.reset();
        SetAktLayers(nullptr);
        SetFeldLayout(nullptr);
        kalender.reset();
        felder.ClearList();
        SetAktFelder(nullptr);
        SetLayerFrameFactory(nullptr);
    }

    TKalenderSeite *Seite(int32_t Index = 0) const { return kalender->GetKalenderSeite(Index); }
    TLayers *Layers() const { return Seite()->Layers(); }
    TLayer *Layer(int32_t Index) const { return Layers()->GetLayer(Index); }
    // Null when the layer's frame is of another class.
    TFraLayer *Frame(TLayer *Layer) const { return dynamic_cast<TFraLayer *>(Layer->Frame()); }
    QListWidget *Liste(TLayer *Layer) const { return Layer->Frame()->ListBox(); }
    template<typename T> T *Control(const char *Name) const
    {
        return form->findChild<T *>(QString::fromLatin1(Name));
    }
    // Searches inside one layer's frame only, which keeps controls of the same name in several
    // frames apart.
    template<typename T> T *Control(TLayer *Layer, const char *Name) const
    {
        return Frame(Layer)->findChild<T *>(QString::fromLatin1(Name));
    }

    TFeldBasis *NewField(TLayer *Layer, float X = 100, float Y = 100)
    {
        auto feld = std::make_unique<TPanelTestFlaeche>(Seite()->Bereich1(), X, Y);
        feld->SetWidth(100);
        feld->SetHeight(50);
        feld->EndChanging();
        // The collection takes ownership; the layer and the caller get the plain pointer, valid
        // while the field stays in the collection.
        TFeldBasis *live = felder.Add(std::move(feld));
        Layer->AddFeld(live);
        return live;
    }
    // The entries of the fields in the layer's list, as the user picks them.
    void Pick(TLayer *Layer, const std::vector<TFeldBasis *> &Felder) const
    {
        QListWidget *liste = Liste(Layer);
        // Selection starts empty, so rows outside Felder end unselected and an empty Felder just
        // clears the list.
        liste->clearSelection();
        for (int row = 0; row < liste->count(); ++row) {
            // Each row carries its field's address as a number; it is only compared here, not
            // followed.
            auto *feld = reinterpret_cast<TFeldBasis *>(
                liste->item(row)->data(Qt::UserRole).value<quintptr>());
            if (std::find(Felder.begin(), Felder.end(), feld) != Felder.end())
                liste->item(row)->setSelected(true);
        }
    }

    TFelder felder {nullptr};
    std::unique_ptr<TLayoutKalender> kalender;
    TUndoRedo undo;
    std::unique_ptr<TFrmFeldInspektor> form;
};

// Answers the modal windows the program opens, in order: an input box or a message each.
class TAntworten
{
public:
    using TAntwort = std::function<void(QWidget &Fenster)>;
    explicit TAntworten(std::deque<TAntwort> Antworten)
        : FAntworten(std::move(Antworten))
    {
        FUhr.setInterval(5);
        QObject::connect(&FUhr, &QTimer::timeout, [this] {
            QWidget *fenster = QApplication::activeModalWidget();
            // A window already answered may still be open at the next tick; it must not use up a
            // second answer. With no answers left, a window stays open.
            if (!fenster || fenster == FLetztes || FAntworten.empty())
                return;
            FLetztes = fenster;
            TAntwort antwort = std::move(FAntworten.front());
            FAntworten.pop_front();
            ++FBeantwortet;
            antwort(*fenster);
        });
        FUhr.start();
    }
    int32_t Beantwortet() const { return FBeantwortet; }

private:
    std::deque<TAntwort> FAntworten;
    QTimer FUhr;
    // Becomes null when the window is destroyed, so a later window at the same address still
    // counts as new.
    QPointer<QWidget> FLetztes;
    int32_t FBeantwortet = 0;
};

} // namespace opv::test
