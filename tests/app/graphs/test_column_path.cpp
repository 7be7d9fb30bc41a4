// A curve's points grouped by pixel column, on both sides of zero (a zoomed
// frequency axis puts points far left of the view) and far out.
#include "app/graphs/column_path.h"
#include "app/graphs/graph_paint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using zv::app::ColumnPath;
using zv::app::Polyline;

TEST(ColumnPath, PointsShareAColumnAsTheirFloorsDo)
{
    const struct {
        const char* what;
        std::vector<double> xs;
        double scale;
    } cases[] = {
        {"around zero", {-2.5, -2.0, -1.5, -1.0, -0.5, -0.0, 0.0, 0.5, 0.999, 1.0, 1.5}, 1},
        {"far left", {-3501.7, -3501.2, -3500.999, -3500.0, -3499.5}, 1},
        {"scaled", {-0.3, -0.2, 0.1, 0.26, 0.49, 0.5}, 4},
        {"beyond an integer's reach", {-1e17, -1e17 + 32, 3e16, 3e16 + 4, 1e300}, 1},
    };
    for (const auto& c : cases) {
        Polyline line;
        ColumnPath<Polyline> columns(&line, c.scale);
        int expected = 0;
        double last = std::numeric_limits<double>::quiet_NaN();
        for (size_t i = 0; i < c.xs.size(); ++i) {
            columns.add(c.xs[i], double(i));
            const double column = std::floor(c.xs[i] * c.scale);
            if (i == 0 || column != last)
                ++expected;
            last = column;
        }
        columns.flush();
        EXPECT_EQ(columns.points, expected) << c.what;
    }
}
