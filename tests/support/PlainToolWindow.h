// A tool window without a window, for tests and benchmarks.
#pragma once

#include <optional>

#include "state/LogWindows.h"

namespace zob {

// A tool window that keeps its geometry and visibility and draws nothing: the recorder that tests read
// and the stand-in of the benchmarks, which time the logic behind the windows.
class PlainToolWindow : public ToolWindow {
  public:
    explicit PlainToolWindow(const char* name, TwipRect initial = {}) : name_(name), initial_(initial) {}
    const char* Name() const override { return name_; }
    bool Loaded() const override { return loaded_; }
    void Load() override {
        if (!loaded_) {
            loaded_ = true;
            geometry_ = initial_;
            ++loads;
        }
    }
    void Unload() override {
        if (loaded_) ++unloads;
        loaded_ = false;
        visible_ = false;
    }
    void Show() override {
        Load();
        visible_ = true;
    }
    void Hide() override { visible_ = false; }
    bool Visible() const override { return visible_; }
    void SetGeometry(const TwipRect& r) override {
        Load();
        geometry_ = r;
        shown_.reset();
    }
    TwipRect Geometry() const override { return geometry_; }
    // As a window on the screen: sized for showing only, its record (Geometry) keeps the size it was put at.
    void FitGeometry(const TwipRect& r) override {
        Load();
        shown_ = r;
    }
    // The geometry it is shown at: the one it was fitted to since it was put, else the one put.
    TwipRect Shown() const { return shown_ ? *shown_ : geometry_; }

    int loads = 0;
    int unloads = 0;

  private:
    const char* name_;
    TwipRect initial_;
    TwipRect geometry_;
    std::optional<TwipRect> shown_;
    bool loaded_ = false;
    bool visible_ = false;
};

}  // namespace zob
