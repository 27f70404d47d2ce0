#include "config/widgets/SerialBox.h"

namespace config {

namespace {
constexpr int kPlaces = 16;
const QChar kBlank = QLatin1Char('_');
}  // namespace

SerialBox::SerialBox(QWidget* parent) : QLineEdit(parent) {
    setInputMask(QStringLiteral("xx-xx-xx-xx-xx-xx-xx-xx;_"));
}

QString GetSerialBox(const QLineEdit& box) {
    // displayText keeps every place where it is; the separators sit at fixed
    // places, so a typed dash cannot be mistaken for one.
    const QString shown = box.displayText();
    QString places;
    for (int i = 0; i < shown.size(); ++i) {
        if (i % 3 == 2) continue;
        places += shown[i] == kBlank ? QLatin1Char(' ') : shown[i];
    }
    return places.trimmed();
}

void SetSerialBox(QLineEdit& box, const QString& text) {
    const QString t = text.left(kPlaces);
    QString masked;
    for (int i = 0; i < kPlaces; ++i) {
        if (i > 0 && i % 2 == 0) masked += QLatin1Char('-');
        masked += i < t.size() ? t[i] : kBlank;
    }
    box.setText(masked);
}

}  // namespace config
