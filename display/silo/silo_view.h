// The silo display as data: what its drawing area shows (ovals, walls, value
// labels, cable headings, cable markers), its information labels and its
// window variables, with the procedures that change them. The window TcXs
// mirrors the scene onto its widgets and carries out what a button asks of
// other windows.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/state/shared_state.h"
#include "display/silo/silo_geometry.h"
#include "display/silo/silo_store.h"
#include "display/silo/silo_text.h"

namespace display::silo {

inline constexpr int kValueLabels = 515;  // Label50(0..514)
inline constexpr int kMaxSiloPoints = 512;
inline const QString kBadGridText = QStringLiteral("仓房布点设置不正确");
inline const QString kRefusedText = QStringLiteral("温差比较模式下不可以操作");
inline const QString kNormalCaption = QStringLiteral("筒仓显示");
inline const QString kTimeDesignCaption = QStringLiteral("检查时间");

struct Oval {
    bool visible = false;
    double top = 0;  // left, width and height by its size (kOvalSize)
};
struct Wall {
    bool visible = true;
    int x = 0;
    double bottom = kDesignWallBottom;  // from kWallTop down
};
struct ValueLabel {
    QString caption;
    QColor back = kGreen;
    bool visible = false;
    double left = 0, top = 0;
    int width = kValueWidth, height = kValueHeight;
    std::uint64_t z = 0;  // order of "bring to front"
};
struct Heading {
    QString caption;
    bool visible = false;
    int left = 0, top = 0;
};
struct Marker {
    QString caption;
    bool visible = false, enabled = false;
    int left = 0, top = 0;
    std::uint64_t z = 0;
};

struct SiloScene {
    QString caption;
    std::array<Oval, kOvals> Shape1{};
    Wall Line1{true, kDesignLine1X}, Line2{true, kDesignLine2X};
    std::vector<ValueLabel> Label50 = std::vector<ValueLabel>(kValueLabels);
    std::array<Heading, kHeadings> Label48{};
    std::vector<Marker> Label49 = std::vector<Marker>(kDesignMarkers);
    bool Frame1Visible = true;
    bool compareLabelsVisible = false;  // Label37..Label40
    QString Label11 = kTimeDesignCaption, Label20, Label21, Label23, Label39, Label40;
    // 粮高温, 粮均温, 粮低温: the chooser captions them as it opens the
    // measurement, a saved reading edit from the readings then stored.
    QString Label8, Label9, Label10;
    std::uint64_t zCounter = 0;

    SiloScene();
    void toFront(ValueLabel& l) { l.z = ++zCounter; }
    void toFront(Marker& m) { m.z = ++zCounter; }
};

class SiloView {
public:
    SiloView(core::SharedState& s, SiloStore& store);

    SiloScene scene;

    // Window variables.
    std::int16_t SiloLayer = 0;
    std::int16_t SiloAllCables = 0;
    bool MarkerEditOn = false;
    std::int16_t SiloLabelIndex = 0;
    std::int16_t CablePosX = 0, CablePosY = 0;

    // The mode, fixed when the window loads.
    bool comparison() const { return comparison_; }
    // ColCount × LayerCount as a 16-bit number, and whether the window can
    // place that many points.
    int pointCount() const;
    bool gridFits() const;

    void Form_Load();
    // false: the grid does not fit (the window says kBadGridText).
    bool FillSiloLabels();
    void ShowSiloLayer(int layer, int allCables);
    void PlaceSiloBottom();
    void DrawSiloOutline();
    void ShowAllCables();
    void ShowSiloInfo();
    void HideTem();
    void ClearDl();
    void Dbxs(bool b);

    void GetCoor(int index);
    void HideDl();
    void ShowCableMarkers();
    void Label11_DblClick();
    // A marker dropped on the free drawing area at (x, y) twips.
    void markerDropped(int index, int x, int y);

    // What a press of Image1(index) leaves for the window to do.
    enum class Button {
        Nothing,
        Redrawn,
        Refused,          // kRefusedText
        OpenComparison,   // Formdbxz modeless, CompareMode on, unload
        OpenChooser,      // kuxz modeless, unload
        Analysis,         // SJfx modal (CurveMode is 6)
        Alarm,            // Form2 modeless
        PrintSilo,        // the silo report, unload
        PrintComparison,  // PrintWC, SiloCompare 0, unload
    };
    Button Image1_Click(int index);

    // The reading edit of label SiloLabelIndex with the keeper's answer
    // (`answered` false: Cancel). A saved reading shows on its label at once,
    // and the highest, average and lowest (Label8, Label9, Label10 and
    // GrainAverage) are those of the readings now stored.
    // A write that fails throws db::DbError (ErrorKind::RowChanged when
    // another program deleted or changed the stored row); the reading and its
    // label then stay as the file holds them.
    enum class Edit {
        Refused,     // comparison view: kRefusedText
        Nothing,     // Cancel, empty, no number, 0
        OutOfRange,  // not strictly between -100 and 100
        Saved,
    };
    Edit SetValue_Click(bool answered, const QString& answer);
    // Writes PointTemps into the stored row of the shown measurement, which
    // must still hold `shown` (SiloStore::saveBlob).
    void SaveValue(const core::Readings& shown);

private:
    ValueLabel* label(int i);
    // Captions and colours label i by its reading, as the layer view does.
    void showReading(int i, const std::optional<Thresholds>& t);
    // Label8, Label9, Label10 and GrainAverage from PointTemps, by the rule
    // the chooser captions them with.
    void showGrainTemperatures();

    core::SharedState& s_;
    SiloStore& store_;
    bool comparison_ = false;
};

}  // namespace display::silo
