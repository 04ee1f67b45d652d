/*
 * Feeds a progress bar values in and out of range and checks the stored value, the fill of its
 * foreground sprite and the change callback, then destroys the sprite while the bar still refers
 * to it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/Host.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

class UiProgressBar : public ::testing::Test {
protected:
    void SetUp() override {
        Node* barNode = host.CreateNode("Bar");
        bar = barNode->AddComponent<ProgressBar>();
        fill = barNode->AddChild("Fill")->AddComponent<Sprite>();
        fill->type = Sprite::Type::Filled;
        bar->onChange = [this](float v) { changes.push_back(v); };
    }

    Host host;
    ProgressBar* bar = nullptr;
    Sprite* fill = nullptr;
    std::vector<float> changes;
};

TEST_F(UiProgressBar, ClampsAndTheForegroundFollows) {
    bar->SetForeground(fill);
    EXPECT_EQ(fill->fillAmount, 0.0f);  // takes the bar's value when attached

    // The cases run in order on one bar, so each depends on the value before it: 1.7 becomes 1,
    // -0.5 becomes 0, and NaN then gives 0 again. Five calls therefore report four changes.
    const struct {
        float in, out;
    } cases[] = {{0.3f, 0.3f},
                 {1.7f, 1.0f},
                 {-0.5f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const auto& c : cases) {
        bar->SetValue(c.in);
        EXPECT_EQ(bar->Value(), c.out) << "in " << c.in;
        EXPECT_EQ(fill->fillAmount, c.out) << "in " << c.in;
    }
    // NaN after -0.5 left the value at 0: no change to report.
    EXPECT_EQ(changes, (std::vector<float>{0.3f, 1.0f, 0.0f, 1.0f}));
}

TEST_F(UiProgressBar, DestroyedForegroundIsDropped) {
    bar->SetForeground(fill);
    fill->GetNode()->Destroy();
    // The frame lets the destruction finish before the bar is asked for its foreground.
    host.StepFrame();
    EXPECT_EQ(bar->Foreground(), nullptr);
    // With no sprite left to fill, the bar must still take and keep a value.
    bar->SetValue(0.5f);
    EXPECT_EQ(bar->Value(), 0.5f);
}

}  // namespace
}  // namespace engine
