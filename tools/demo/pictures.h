// The station's pictures, drawn by code: the depot plan behind the
// measurement window's storehouse buttons, the welcome picture and the view
// background of the main window.
#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace demo {

// The measurement window's plan area is 13530 × 7995 twips; its storehouse
// buttons are 720 × 324 twips once the window has scaled them.
inline constexpr int kPlanWidthPx = 13530 / 15;
inline constexpr int kPlanHeightPx = 7995 / 15;
inline constexpr int kButtonWidthPx = 720 / 15;
inline constexpr int kButtonHeightPx = 324 / 15;
// The main window's view area, 15015 × 6615 twips.
inline constexpr int kViewWidthPx = 15015 / 15;
inline constexpr int kViewHeightPx = 6615 / 15;

struct PlanHouse {
    QString name;
    bool silo = false;
    QRect outline;                                    // the building on the plan, pixels
    QPoint button;                                    // top-left of its button, pixels
    int planLeft() const { return button.x() * 15; }  // twips, as BuildInfor keeps them
    int planTop() const { return button.y() * 15; }
};

// Places `count` buildings on the yard, silos (flags in `silos`) in a row
// along the bottom, flat storehouses in rows above; every button lies inside
// its building and inside the plan area.
QList<PlanHouse> layoutPlan(const QStringList& names, const QList<bool>& silos);

QImage drawDepotPlan(const QString& depotName, const QList<PlanHouse>& houses);
QImage drawWelcome(const QString& depotName);
QImage drawViewBackground();

// Writes a BMP as a new file; false with `error` set (naming the file and
// the cause) when it cannot be written.
bool saveBmp(const QImage& image, const QString& path, QString* error = nullptr);

}  // namespace demo
