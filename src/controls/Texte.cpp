#include "controls/Texte.h"

#include <QApplication>
#include <QPalette>
#include <QToolTip>

namespace opv {

TTextPool::TTextPool() = default;

void TTextPool::AddText(const QString &ID, const QString &Text)
{
    FTexte.insert_or_assign(ID, Text);
}

QString TTextPool::GetText(const QString &ID) const
{
    const auto at = FTexte.find(ID);
    return at == FTexte.end() ? QStringLiteral("<\?\?\?>") : at->second;
}

void TTextPool::ShowHint(QString &HintStr) const
{
    if (HintStr.isEmpty())
        return;
    if (HintStr.startsWith(QLatin1Char('#')))
        HintStr = GetText(HintStr);
    HintStr.replace(QLatin1Char('~'), QLatin1Char('\r'));
}

namespace {

void FillPool(TTextPool &Pool)
{
    static const char *const texte[][2] = {
        {"#Ende", "Programm beenden!"},
        {"#Zurück", "Aktuelles Fenster verlassen~Zurück zum vorherigen Fenster"},
        {"#Hilfe", "Zeigt Hilfe an"},
        {"#BtnOK", "Übernimmt die Änderungen/Eingaben"},
        {"#BtnNein", "Verwirft die Änderungen/Eingaben"},
        {"#KassNeu", "Es wird eine neue Datei mit Medium-Informationen angelegt"},
        {"#KassOeffnen", "Öffnen einer vorhandenen Datei mit Medium-Informationen"},
        {"#KassEdit", "Ändern der aktuellen Medium-Informationen"},
        {"#KassLoechen", "Löscht die Datei der aktuellen Medium-Informationen"},
        {"#NavKasNrFirst", "Zeigt das Medium mit der kleinsten Nummer an."},
        {"#NavKasNrPrior", "Zeigt das Medium mit der nächst niedrigen Nummer an."},
        {"#NavKasNrNext", "Zeigt das Medium mit der nächst höheren Nummer an."},
        {"#NavKasNrLast", "Zeigt das Medium mit der höchsten Nummer an."},
        {"#NavKasPraeFirst",
         "Zeigt das Medium mit der kleinsten Nummer~innerhalb des angezeigten "
         "Präfix an."},
        {"#NavKasPraeLast",
         "Zeigt das Medium mit der höchsten Nummer~innerhalb des angezeigten "
         "Präfix an."},
    };
    for (const auto &text : texte)
        Pool.AddText(QString::fromUtf8(text[0]), QString::fromUtf8(text[1]));
}

} // namespace

TTextPool &TextPool()
{
    static TTextPool pool = [] {
        TTextPool made;
        FillPool(made);
        if (qApp) {
            QPalette palette = QToolTip::palette();
            // E0FFFF in the blue-green-red order of colour values.
            palette.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE0));
            QToolTip::setPalette(palette);
        }
        return made;
    }();
    return pool;
}

} // namespace opv
