// The texts a report's pages hand Qt to draw, each with the size it is
// drawn at: the pages are painted by the engine's own painter onto a device
// whose paint engine records every text run instead of drawing it.
#pragma once

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <vector>

#include "print/engine/page_painter.h"

namespace reporttest {

struct DrawnRun {
    QString text;
    double points = 0;  // the size on paper
};

class DrawnRuns : public QPaintDevice {
public:
    // The runs of every page of `doc`, painted as the printer and PDFs paint them.
    static std::vector<DrawnRun> of(const print::Document& doc) {
        DrawnRuns device;
        QPainter p(&device);
        for (const print::Page& page : doc.pages) print::paintPage(p, page, kDpi);
        p.end();
        return device.engine_.runs;
    }

    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return print::kA4WidthTwips;
            case PdmHeight:
                return print::kA4HeightTwips;
            case PdmWidthMM:
                return 210;
            case PdmHeightMM:
                return 297;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return kDpi;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 1;
        }
    }

private:
    // One device pixel a twip: the painter's font sizes are in twips.
    static constexpr int kDpi = 1440;

    struct Recorder : QPaintEngine {
        Recorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        // Lines, boxes and pictures are not recorded (Qt's defaults would
        // turn each into the other without end).
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override {
            const double scale = painter()->transform().m22();
            runs.push_back({item.text(), item.font().pixelSize() * scale / 20.0});
        }
        Type type() const override { return QPaintEngine::User; }
        std::vector<DrawnRun> runs;
    };
    mutable Recorder engine_;
};

}  // namespace reporttest
