// CloudGrid: distances from 256 cell centres to a 32-point cloud, in float, rounded the safe way.
// Relative rounding errors here are a few units of 2^-24; the 2^-20 factors cover them with room.
#include "engine/gesture/CloudGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::gesture {
namespace {

constexpr int Side = CloudGrid::Side;
constexpr float CellSize = 2.0f / Side;
constexpr float Down = 1.0f - 1.0f / (1 << 20);
constexpr float Up = 1.0f + 1.0f / (1 << 20);
constexpr float Slack = 1e-5f;  // absolute: covers the cancellation in Clearance - Reach near zero

using Floats = float __attribute__((vector_size(16)));
constexpr int LaneCount = 4;
constexpr int ChunkCount = Side / LaneCount;

float CellCentre(int index) { return -1.0f + (static_cast<float>(index) + 0.5f) * CellSize; }

int CellIndex(float coordinate) {
  const float scaled = (coordinate + 1.0f) / CellSize;
  if (!(scaled >= 0.0f)) return 0;  // also NaN
  return std::min(static_cast<int>(std::min(scaled, static_cast<float>(Side))), Side - 1);
}

}  // namespace

CloudGrid CloudGrid::Build(const std::array<Point, PointCount>& points) {
  // Squared distance splits into an x part per column and a y part per row.
  Floats centres[ChunkCount];
  for (int c = 0; c < ChunkCount; ++c) {
    for (int l = 0; l < LaneCount; ++l) centres[c][l] = CellCentre(c * LaneCount + l);
  }
  Floats columnPart[PointCount][ChunkCount];
  float rowPart[Side][PointCount];
  for (int i = 0; i < PointCount; ++i) {
    for (int c = 0; c < ChunkCount; ++c) {
      const Floats dx = centres[c] - points[i].X;
      columnPart[i][c] = dx * dx;
    }
    for (int cy = 0; cy < Side; ++cy) {
      const float dy = CellCentre(cy) - points[i].Y;
      rowPart[cy][i] = dy * dy;
    }
  }

  CloudGrid grid;
  constexpr int RowsAtOnce = 2;  // independent minimum chains, to keep the pipeline full
  for (int cy = 0; cy < Side; cy += RowsAtOnce) {
    Floats nearest[RowsAtOnce][ChunkCount];
    for (auto& row : nearest) {
      for (Floats& v : row) v = Floats{} + std::numeric_limits<float>::infinity();
    }
    for (int i = 0; i < PointCount; ++i) {
      for (int r = 0; r < RowsAtOnce; ++r) {
        const float dy2 = rowPart[cy + r][i];
        for (int c = 0; c < ChunkCount; ++c) {
          const Floats d = columnPart[i][c] + dy2;
          nearest[r][c] = d < nearest[r][c] ? d : nearest[r][c];
        }
      }
    }
    for (int r = 0; r < RowsAtOnce; ++r) {
      for (int c = 0; c < ChunkCount; ++c) {
        for (int l = 0; l < LaneCount; ++l) {
          grid.Clearance[(cy + r) * Side + c * LaneCount + l] = std::sqrt(nearest[r][c][l]) * Down;
        }
      }
    }
  }

  for (int i = 0; i < PointCount; ++i) {
    const int cx = CellIndex(points[i].X);
    const int cy = CellIndex(points[i].Y);
    grid.Cell[i] = static_cast<std::uint8_t>(cy * Side + cx);
    const float dx = points[i].X - CellCentre(cx);
    const float dy = points[i].Y - CellCentre(cy);
    grid.Reach[i] = std::sqrt(dx * dx + dy * dy) * Up + Slack;
  }
  return grid;
}

}  // namespace engine::gesture
