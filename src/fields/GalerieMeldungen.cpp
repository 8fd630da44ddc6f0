/*
 * Supplies the message dialogs for the online picture gallery and the server name to show to the
 * user. The dialog functions share one pattern: a static slot is empty at first, the first call
 * creates and fills the dialog, and later calls return the same object. Changes a caller makes to
 * a returned dialog therefore remain for the next caller.
 */
#include "fields/GalerieMeldungen.h"

#include "base/OnlineSettings.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"

#include <QUrl>

#include <memory>

namespace opv {
namespace {

const QString Support = QStringLiteral("support@orvak.example");
// Used by DlgGalerieInternet; the error messages set no check box caption.
const QString CheckBoxText
    = QStringLiteral("Dieses Meldungsfenster in Zukunft nicht mehr anzeigen.");

// Creates the dialog only if the slot is empty. The slot keeps ownership, so the reference is
// valid as long as the slot holds that dialog.
TExtDialog &MakeDialog(std::unique_ptr<TExtDialog> &slot)
{
    if (!slot)
        slot = std::make_unique<TExtDialog>();
    return *slot;
}

} // namespace

// Reads the setting on each call, so a changed server takes effect at once. QUrl finds a host only
// if the address has a scheme or starts with two slashes; a bare name is parsed as a path, host()
// is empty, and the setting is returned unchanged.
QString GalerieServerName()
{
    const QUrl server(OnlineSettings().ServerUrl);
    return server.host().isEmpty() ? OnlineSettings().ServerUrl : server.host();
}

TExtDialog &DlgGalerieInternet()
{
    static std::unique_ptr<TExtDialog> dialog;
    // This test has to come before MakeDialog, which fills the slot. It also keeps the buttons
    // from being added again on later calls.
    if (!dialog) {
        TExtDialog &d = MakeDialog(dialog);
        d.Title = QStringLiteral("Bild auswählen ...");
        d.HelpContext = 5010;
        d.DialogType = mtConfirmation;
        d.AddButton(QStringLiteral("Weiter"), true, -1, -1);
        // A cancel button, so that Escape and closing the window answer "Abbrechen".
        d.DlgButtons.push_back(
            TExtDlgButton {QStringLiteral("Abbrechen"), true, -1, -1, bkCancel, 0});
        d.SetBtnSystem({});
        d.CheckBoxCaption = CheckBoxText;
        // The text is broken by hand into entries, with an empty QString as the gap between
        // paragraphs. The %s stays in the stored text, so the server name is not fixed when the
        // dialog is built.
        d.Info = {QStringLiteral("Die Bilder von Orvak's Bilder-Galerie befinden sich auf unserem "
                                 "Server \"%s\"."),
                  QStringLiteral("Damit diese geladen und von Ihnen ausgewählt werden können,  "
                                 "muss eine Verbindung"),
                  QStringLiteral("zum Internet aufgebaut werden."),
                  QString(),
                  QStringLiteral("Wenn Sie dies nicht möchten, dann klicken Sie auf "
                                 "\"Abbrechen\". Dann können Sie allerdings "),
                  QStringLiteral("keine Bilder aus Orvak's Bilder-Galerie verwenden."),
                  QString(),
                  QStringLiteral("Dieses Meldungsfenster erscheint nur jeweils nach einem "
                                 "Neustart dieses Programms und "),
                  QStringLiteral("beim ersten Mal, wenn Sie ein Bild aus Orvak's Bilder-Galerie "
                                 "auswählen möchten.")};
    }
    return *dialog;
}

// Unlike DlgGalerieInternet this sets no buttons of its own and leaves the dialog with those it is
// created with.
TExtDialog &MsgNoConnect()
{
    static std::unique_ptr<TExtDialog> dialog;
    if (!dialog) {
        TExtDialog &d = MakeDialog(dialog);
        d.Title = QStringLiteral("Keine Verbindung!");
        d.DialogType = mtError;
        // Here too the %s remains in the stored text and is not replaced on building.
        d.Info = {QStringLiteral("Es kann z.Z. keine Verbindung zum Server \"%s\" hergestellt "
                                 "werden!"),
                  QString(),
                  QStringLiteral("Dies kann daran liegen, dass z.Z. kein Zugang oder keine "
                                 "Verbindung zum"),
                  QStringLiteral("Internet besteht. Dies sollten Sie zunächst überprüfen."),
                  QString(),
                  QStringLiteral("Es ist auch möglich, dass das Internet als solches gestört ist "
                                 "oder der Server"),
                  QStringLiteral("vorübergehen offline ist. Versuchen Sie es ggf. später noch "
                                 "einmal.")};
    }
    return *dialog;
}

TExtDialog &MsgOBGReadError()
{
    static std::unique_ptr<TExtDialog> dialog;
    if (!dialog) {
        TExtDialog &d = MakeDialog(dialog);
        d.Title = QStringLiteral("Fehler!");
        d.DialogType = mtError;
        // The last entry is joined from three parts when the dialog is first built, and the result
        // is kept with it.
        d.Info
            = {QStringLiteral("Beim Lesen von Informationen zu Orvak's Bilder-Galerie"),
               QStringLiteral("trat ein allgemeiner Lesefehler auf."),
               QString(),
               QStringLiteral("Sollte diese Fehlermeldung auch bei mehrmaligen Versuchen"),
               QStringLiteral("immer wieder erscheinen, so melden Sie diesses"),
               QStringLiteral("Problem bitte per E-Mail an \"") + Support + QStringLiteral("\".")};
    }
    return *dialog;
}

// Reports that the program is too old for the gallery. The text has no placeholder, so it can be
// shown as it stands.
TExtDialog &MsgOBGWrongVers()
{
    static std::unique_ptr<TExtDialog> dialog;
    if (!dialog) {
        TExtDialog &d = MakeDialog(dialog);
        d.Title = QStringLiteral("Fehler!");
        d.DialogType = mtError;
        d.Info = {QStringLiteral("Um Orvak's Bilder-Galerie nutzen zu können"),
                  QStringLiteral("benötigen Sie eine aktuellere Version dieses Programms!")};
    }
    return *dialog;
}

} // namespace opv
