// The curve window "曲线": value and time axes, the alarm line, the curves of
// the current CurveMode (layer curves of a month, year or quarter; curves of
// a picked point over a month or year) and one legend button per curve that
// hides or shows it. It draws again from the database at every activation.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <vector>

#include "curves/chart/chart_model.h"
#include "curves/values/curve_tables.h"

namespace curves {

// Kept across the window's unloading: the value tables of the layer curves.
struct FrmqxVariables {
    CurveTables tables;
};

class frmqx : public QDialog {
public:
    explicit frmqx(FrmqxVariables& vars, QWidget* parent = nullptr);  // the load steps

    QLabel *LTitle, *Label1, *Label2, *Label3, *Label4;
    QPushButton *Printcom, *Backcom, *QuanX;
    std::array<QLineEdit*, 3> Text3{};
    std::vector<QPushButton*> XianS;  // element 0 is the design button

    void Form_Activate();
    void XianS_Click(int index);
    void QuanX_Click();
    void Printcom_Click();
    void Backcom_Click();

    // What the window shows, for its tests and its painting.
    const ValueAxis& valueAxis() const { return valueAxis_; }
    const TimeAxis& timeAxis() const { return timeAxis_; }
    const CurveDrawing& drawing() const { return drawing_; }
    bool segmentShown(size_t i) const { return i < segmentShown_.size() && segmentShown_[i]; }
    const std::vector<std::int16_t>& CurveShown() const { return curveShown_; }
    int CurvesDrawn() const { return curvesDrawn_; }
    int quanXTag() const { return quanXTag_; }
    const CurveTables& tables() const { return vars_.tables; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void BuildTimeAxis();
    void DrawCurvesByMode();
    void showDrawing(CurveDrawing d);
    void showLegend();

    FrmqxVariables& vars_;
    ValueAxis valueAxis_;
    TimeAxis timeAxis_;
    CurveDrawing drawing_;
    std::vector<bool> segmentShown_;
    std::vector<std::int16_t> curveShown_;  // -1 shown, 0 hidden, per legend button
    int curvesDrawn_ = 1;
    int quanXTag_ = 1;
};

}  // namespace curves
