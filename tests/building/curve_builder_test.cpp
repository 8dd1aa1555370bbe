// The builder thread behind building as you edit: only the latest order comes out, built
// and drawn as the build command builds and draws it.
#include "building/CurveBuilder.h"
#include "geometry/CurveBuild.h"
#include "raster/Canvas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// A builder whose results are waited for as a window's event loop would take them.
struct WaitedBuilder {
    // Guards signals, which the builder's callback raises and Wait clears. The builder is declared
    // last so that the mutex, condition and counter exist before its callback can run, and outlive
    // it.
    std::mutex mutex;
    std::condition_variable ready;
    int signals = 0;
    CurveBuilder builder{1, [this] {
                             const std::lock_guard lock(mutex);
                             ++signals;
                             ready.notify_all();
                         }};

    // Takes before waiting, so a result that is already there needs no signal. A signal may belong
    // to an order since replaced or cancelled, so an empty Take means waiting again; each wait
    // gives up after 60 seconds with nullopt.
    std::optional<CurveBuilder::Result> Wait() {
        for (;;) {
            if (std::optional<CurveBuilder::Result> result = builder.Take()) return result;
            std::unique_lock lock(mutex);
            if (!ready.wait_for(lock, std::chrono::seconds(60), [&] { return signals > 0; })) return std::nullopt;
            // Cleared under the lock and before the next Take, so a signal arriving later still
            // ends the next wait.
            signals = 0;
        }
    }
};

Design Bent(int segments, int steps, int width, int height) {
    Design design = StartDesign();
    TemplateDesign& t = design.templates[0];
    t.segments = segments;
    for (int i = 0; i <= segments; ++i) {
        t.x[i] = Extended(100) / segments * i + 50;
        t.y[i] = i % 2 == 1 ? 35 : 50;
    }
    design.steps = steps;
    design.width = width;
    design.height = height;
    return design;
}

// The picture to expect, made without the builder: the curve is built directly on this thread and
// then drawn in the given view.
raster::Bitmap ButtonsDrawing(const Design& design, const CurveView& view) {
    std::unique_ptr<PolyLine> curve(new PolyLine), next(new PolyLine), t1(new PolyLine), t2(new PolyLine);
    PutShape(design.templates[0], *t1);
    PutShape(design.templates[1], *t2);
    BuildCurve(curve, next, ModeOf(design), *t1, *t2, design.steps, design.width, design.height);
    raster::Bitmap picture(design.width, design.height);
    raster::Canvas canvas(picture);
    curve->RedrawInView(canvas, view);
    return picture;
}

TEST(CurveBuilder, OnlyTheLatestOrderComesOutAsTheButtonDrawsIt) {
    WaitedBuilder waited;
    const Design designs[] = {Bent(10, 6, 568, 531), Bent(4, 8, 300, 200), Bent(3, 5, 568, 531)};
    // Each order replaces the one before it, finished or not. Their segment counts, 10^6, 4^8 and
    // 3^5, all differ from the last order's 5^4 = 625.
    for (const Design& design : designs) waited.builder.Order(design, CurveView{});
    const CurveView zoomed{4, -600, -500};
    const Design last = Bent(5, 4, 400, 300);
    waited.builder.Order(last, zoomed);
    // Holds from the order until its result is taken, even if the thread has already finished.
    EXPECT_TRUE(waited.builder.Pending());
    std::optional<CurveBuilder::Result> result = waited.Wait();
    ASSERT_TRUE(result);
    EXPECT_TRUE(SameBits(result->design, last));
    EXPECT_EQ(result->curve->SegmentCount, 625);
    EXPECT_TRUE(result->picture == ButtonsDrawing(last, zoomed));
    EXPECT_FALSE(waited.builder.Pending());
    EXPECT_FALSE(waited.builder.Take());  // once only
    // Leaves result without its curve, so result is not read again until the next Wait has
    // refilled it.
    waited.builder.GiveBack(std::move(result->curve));

    // A cancelled order never comes out; the next one does, into the store given back.
    waited.builder.Order(designs[0], CurveView{});
    // Cancelling ends Pending at once, without waiting for the thread.
    waited.builder.Cancel();
    EXPECT_FALSE(waited.builder.Pending());
    waited.builder.Order(designs[1], CurveView{});
    result = waited.Wait();
    ASSERT_TRUE(result);
    EXPECT_TRUE(SameBits(result->design, designs[1]));
    EXPECT_TRUE(result->picture == ButtonsDrawing(designs[1], CurveView{}));
}

}  // namespace
