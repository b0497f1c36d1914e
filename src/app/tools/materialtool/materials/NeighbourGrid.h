#pragma once

#include "app/tools/materialtool/materials/AbstractMaterial.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace velmora::tools::materialtool::materials {

// The points of a stroke filed in square cells a little wider than the reach, so that the points
// closer than the reach to a point are found in the nine cells around it instead of by a scan of
// the whole stroke. The candidates come in index order, as a scan visits them, so a material that
// takes its decisions point by point takes the same ones in the same order.
//
// Points too far out to file (beyond a billion pixels, or not finite) are offered to every query;
// a query from such a point is offered every point.
class NeighbourGrid {
public:
    // Every point closer than reach to a query point is among its candidates.
    explicit NeighbourGrid(double reach);

    // Files p under the next index, counting from 0.
    void add(AbstractMaterial::Point p);
    // The indices of the points filed so far that may lie closer than the reach to p, ascending. The
    // list is valid up to the next call.
    const std::vector<std::size_t>& candidates(AbstractMaterial::Point p);

private:
    struct Cell {
        std::int64_t column = 0;
        std::int64_t row = 0;
        bool filed = false;
    };

    Cell cellOf(AbstractMaterial::Point p) const;
    static std::uint64_t key(std::int64_t column, std::int64_t row);
    void gather(const Cell& centre);
    void mergeCells();
    void markAndRead();

    static constexpr std::size_t kBitsPerWord = 64;

    double side_;
    std::size_t count_ = 0;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
    std::vector<std::size_t> strays_;
    std::vector<std::size_t> found_;
    std::vector<std::size_t> merged_;
    std::vector<const std::vector<std::size_t>*> cellsNear_;
    std::vector<std::uint64_t> marks_;
};

} // namespace velmora::tools::materialtool::materials
