#pragma once
// The program's field collection: the print stream and pasting fields from the clipboard.
#include "document/Felder.h"

#include <QByteArray>

#include <vector>

namespace opv {

class TLayoutBereich;

class TOPVFelder : public TFelder
{
public:
    using TFelder::TFelder;

    // A text field of an old stream that counts quantities becomes a quantity text field, with
    // the identifier of the field it replaces.
    void ConvertReadFeld(std::unique_ptr<TFeldBasis> &Feld) override;
    std::unique_ptr<TFelder> NeueSammlung() const override;
    QStandardItem *GetTypeNode(TFeldType Typ) override;

    void _WritePrint(TWriter &Writer) const;
    // Adds the fields of a print stream to the collection; nothing when the stream fails.
    void _ReadPrint(TReader &Reader);

    // The clipboard's bytes of the given fields: true and a record per field, then false.
    static QByteArray ClipboardData(const std::vector<const TFeldBasis *> &Felder);
    // Pastes the fields the clipboard holds onto the active layer, in the given area, with fresh
    // identifiers, and answers them in their order, so that the caller selects them and records
    // the paste. Only a completely read stream is pasted; a damaged one raises the read error
    // and changes nothing. None when the clipboard holds no fields.
    std::vector<TFeldBasis *> ClipboardPaste(TLayoutBereich *Bereich);
    // The same from bytes of either field format.
    std::vector<TFeldBasis *> PasteData(const QByteArray &Data, TLayoutBereich *Bereich);

    // The fields' fonts and the font of the zodiac sign symbols, which calendar fields and texts
    // draw with.
    void GetUsedFonts() const override;

    bool HatWoKalFelder() const;
    bool UseOLEObjects() const;
};

// The conversion of an old text field into a quantity text field, registered by the text kinds;
// it answers none for a text field that stays.
using TMengenTextKonverter = std::function<std::unique_ptr<TFeldBasis>(const TFeldBasis &Feld)>;
void SetMengenTextKonverter(TMengenTextKonverter Konverter);

} // namespace opv
