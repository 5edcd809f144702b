// Cost of one frame of the renderer: a full repaint of a busy screen, a
// single changed cell, and an unchanged screen. The "bytes" counter is what
// each frame would write to the terminal.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render.h"

namespace {

// A screen like the record form: framed, several colours, box characters.
struct BenchScreen {
    Cell drawn[SCREEN_CELLS];
    TerminalView view;
    std::vector<char> buffer = std::vector<char>(RENDER_BUFFER_SIZE);

    BenchScreen() : view{} {
        for (int i = 0; i < SCREEN_CELLS; ++i) {
            const int row = i / SCREEN_COLS;
            const int col = i % SCREEN_COLS;
            const bool frame = row == 2 || row == 22 || col == 0 || col == SCREEN_COLS - 1;
            const auto ch = static_cast<std::uint8_t>(frame ? 205 : 'A' + (i % 26));
            const auto attr =
                static_cast<std::uint8_t>(frame ? 0x1E : (row % 3 == 0 ? 0x1F : 0x70));
            drawn[i] = {ch, attr};
        }
    }

    std::size_t render(ColourMode mode) {
        return render_frame(view, drawn, false, 1, 1, mode, buffer.data());
    }
};

void report_bytes(benchmark::State& state, std::size_t total) {
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
}

ColourMode mode_of(const benchmark::State& state) {
    return static_cast<ColourMode>(state.range(0));
}

void BM_FullRepaint(benchmark::State& state) {
    auto s = std::make_unique<BenchScreen>();
    std::size_t total = 0;
    for (auto _ : state) {
        s->view.valid = false;
        total += s->render(mode_of(state));
        benchmark::DoNotOptimize(s->buffer.data());
    }
    report_bytes(state, total);
}

void BM_OneCellChange(benchmark::State& state) {
    auto s = std::make_unique<BenchScreen>();
    s->render(mode_of(state));
    Cell& cell = s->drawn[12 * SCREEN_COLS + 40];
    std::size_t total = 0;
    for (auto _ : state) {
        cell.ch = cell.ch == 'X' ? 'Y' : 'X';
        total += s->render(mode_of(state));
        benchmark::DoNotOptimize(s->buffer.data());
    }
    report_bytes(state, total);
}

void BM_UnchangedFrame(benchmark::State& state) {
    auto s = std::make_unique<BenchScreen>();
    s->render(mode_of(state));
    std::size_t total = 0;
    for (auto _ : state) {
        total += s->render(mode_of(state));
        benchmark::DoNotOptimize(s->buffer.data());
    }
    report_bytes(state, total);
}

// Argument: the ColourMode (0 ANSI16, 1 TRUECOLOR, 2 MONO).
BENCHMARK(BM_FullRepaint)->DenseRange(0, 2);
BENCHMARK(BM_OneCellChange)->DenseRange(0, 2);
BENCHMARK(BM_UnchangedFrame)->DenseRange(0, 2);

}  // namespace
