// The table and chart commands of pipecalc, run end to end.

#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <rapidjson/document.h>
#include <sstream>
#include <string>

#include "PipeSeries.h"
#include "RunPipecalc.h"

namespace {

rapidjson::Document Json(const std::string &text) {
  rapidjson::Document document;
  document.Parse(text.c_str());
  EXPECT_FALSE(document.HasParseError()) << text;
  return document;
}

TEST(PipecalcTable, AgreesRowByRowWithSingleRuns) {
  struct TCase {
    const char *Type, *Flow;
    std::size_t Rows;
  };
  const TCase cases[] = {
      {"PVC", "0.5", 11}, {"PVC", "20000", 11}, {"CPVC", "1,5", 9}, {"CPVC", "2/3", 9}};
  for (const TCase &c : cases) {
    SCOPED_TRACE(std::string(c.Type) + " Q " + c.Flow);
    const TOutput table =
        Pipecalc(std::string("table --type ") + c.Type + " --q '" + c.Flow + "' --json");
    ASSERT_EQ(table.Status, 0) << table.Err;
    const rapidjson::Document rows = Json(table.Out);
    ASSERT_TRUE(rows.IsArray());
    ASSERT_EQ(rows.Size(), c.Rows);
    for (const auto &row : rows.GetArray()) {
      const std::string nominal = row["nominal"].GetString();
      SCOPED_TRACE(nominal);
      const TOutput single = Pipecalc(std::string("--type ") + c.Type + " --size '" + nominal +
                                      "' --q '" + c.Flow + "' --json");
      const rapidjson::Document run = Json(single.Out);
      for (const char *text : {"diameter", "velocity", "pressure_drop", "flow_rate", "nominal"})
        EXPECT_STREQ(row[text].GetString(), run[text].GetString()) << text;
      EXPECT_EQ(row["too_fast"].GetBool(), std::string(run["warning"].GetString()) == "Rychlost!");
      for (const char *value : {"d", "R", "Q", "v"})
        EXPECT_EQ(row["values"][value].GetDouble(), run["values"][value].GetDouble()) << value;
    }
  }
}

TEST(PipecalcTable, RecommendsTheSmallestSizeWithinTheLimits) {
  struct TCase {
    const char *Limits;
    const char *Recommended; // empty: none fits
  };
  const TCase cases[] = {
      {"--max-v 1.5", "2 \""},
      {"--max-r 500", "2 \""},
      {"--max-v 2.5 --max-r 1000", "1 1/2 \""},
      {"--max-v 2,5", "1 1/4 \""},
      {"--max-v 0.01", ""},
      {"", ""},
  };
  for (const TCase &c : cases) {
    SCOPED_TRACE(c.Limits);
    const TOutput table = Pipecalc(std::string("table --type PVC --q 2 --json ") + c.Limits);
    ASSERT_EQ(table.Status, 0) << table.Err;
    std::string recommended;
    int marked = 0;
    const rapidjson::Document rows = Json(table.Out);
    for (const auto &row : rows.GetArray())
      if (row["recommended"].GetBool()) {
        recommended = row["nominal"].GetString();
        ++marked;
      }
    EXPECT_EQ(recommended, c.Recommended);
    EXPECT_LE(marked, 1);
  }
}

TEST(PipecalcTable, PrintsATableAndCsv) {
  const TOutput text = Pipecalc("table --type PVC --q 2 --max-v 1.5");
  EXPECT_EQ(text.Status, 0);
  EXPECT_NE(text.Out.find("PVC, Q = 2  l/s\n"), std::string::npos) << text.Out;
  EXPECT_NE(text.Out.find("1/2 \"              15.26  mm            10.94  m/s     65260  Pa/mb"
                          "       Rychlost!\n"),
            std::string::npos)
      << text.Out;
  EXPECT_NE(text.Out.find("167  Pa/mb         doporučeno\n"), std::string::npos) << text.Out;

  const TOutput csv = Pipecalc("table --type CPVC --q 1 --csv");
  EXPECT_EQ(csv.Status, 0);
  EXPECT_TRUE(csv.Out.starts_with(
      "type,nominal,nominal_in,d_mm,Q_l_s,v_m_s,R_Pa_m,too_fast,recommended\r\n"
      "CPVC,\"1/2 \"\"\",0.5,12.2,1,8.554417795855702,53710.33544692278,1,0\r\n"))
      << csv.Out;
  EXPECT_EQ(std::count(csv.Out.begin(), csv.Out.end(), '\n'), 10);
}

TEST(PipecalcTable, RejectsBadInputWithOneLine) {
  const std::pair<const char *, const char *> cases[] = {
      {"table --type PVX --q 1", "unknown pipe type 'PVX'"},
      {"table --type pvc --q 1", "unknown pipe type 'pvc'"},
      {"table --q abc", "readable flow rate"},
      {"table --q ''", "readable flow rate"},
      {"table", "readable flow rate"},
      {"table --q 1 --max-v fast", "--max-v must be a positive number: 'fast'"},
      {"table --q 1 --max-v -1", "--max-v must be a positive number: '-1'"},
      {"table --q 1 --max-v 0", "--max-v must be a positive number: '0'"},
      {"table --q 1 --max-r ' '", "--max-r must be a positive number: ' '"},
      {"table --q 1 --q 2", "--q is given more than once"},
      {"table --q 1 --json --csv", "exclude each other"},
      {"table --q 1 --size 2", "table does not take --size"},
      {"tables --q 1", "unexpected argument 'tables'"},
  };
  for (const auto &[arguments, error] : cases) {
    SCOPED_TRACE(arguments);
    const TOutput run = Pipecalc(arguments);
    EXPECT_EQ(run.Status, 2);
    EXPECT_NE(run.Err.find(error), std::string::npos) << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    EXPECT_EQ(run.Out, "");
  }
}

// A flow rate out of range is bounded as a single run bounds it, and said
// so in each form of the table.
TEST(PipecalcTable, NamesABoundedFlowRate) {
  const std::pair<const char *, const char *> cases[] = {{"0", "0.01"}, {"99999999", "10000"}};
  for (const auto &[given, now] : cases) {
    SCOPED_TRACE(given);
    const std::string table = std::string("table --q ") + given;
    const TOutput text = Pipecalc(table);
    EXPECT_EQ(text.Status, 0);
    EXPECT_TRUE(text.Out.starts_with(std::string("upravený vstup [Q]:                  ") + now +
                                     "   (zadáno „" + given + "“)\nPVC, Q = " + now + "  l/s\n"))
        << text.Out;

    const TOutput json = Pipecalc(table + " --json");
    const rapidjson::Document rows = Json(json.Out);
    for (const auto &row : rows.GetArray()) {
      ASSERT_EQ(row["corrected"].Size(), 1u);
      EXPECT_STREQ(row["corrected"][0]["given"].GetString(), given);
      EXPECT_STREQ(row["corrected"][0]["now"].GetString(), now);
    }

    const TOutput csv = Pipecalc(table + " --csv");
    EXPECT_EQ(csv.Err,
              std::string("pipecalc: --q '") + given + "' was corrected to '" + now + "'\n");
    EXPECT_TRUE(csv.Out.starts_with("type,nominal,"));

    const TOutput strict = Pipecalc(table + " --strict");
    EXPECT_EQ(strict.Status, 1);
    EXPECT_EQ(strict.Out, "");
    EXPECT_EQ(strict.Err,
              std::string("pipecalc: --strict: q '") + given + "' would become '" + now + "'\n");
  }
  EXPECT_TRUE(Pipecalc("table --q 1 --json").Out.find("\"corrected\":[]") != std::string::npos);
}

class PipecalcChart : public testing::Test {
protected:
  void SetUp() override {
    Dir = std::filesystem::temp_directory_path() / ("pipecalc_chart_" + std::to_string(getpid()));
    std::filesystem::create_directories(Dir);
  }
  void TearDown() override { std::filesystem::remove_all(Dir); }
  std::filesystem::path Dir;
};

TEST_F(PipecalcChart, DrawsValidSvgAndPng) {
  const auto svg = Dir / "pvc.svg", png = Dir / "cpvc.png";
  EXPECT_EQ(Pipecalc("chart --type PVC -o " + svg.string() + " --q 1 --r 500").Status, 0);
  EXPECT_EQ(Pipecalc("chart --type CPVC -o " + png.string()).Status, 0);

  std::ifstream in(svg);
  std::stringstream text;
  text << in.rdbuf();
  QXmlStreamReader xml(QString::fromStdString(text.str()));
  int elements = 0;
  bool svgRoot = false;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && elements++ == 0)
      svgRoot = xml.name() == QStringLiteral("svg");
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(svgRoot);
  EXPECT_GT(elements, 50);
  EXPECT_NE(text.str().find("31.9"), std::string::npos) << "the marked point's caption";

  const QImage image(QString::fromStdString(png.string()));
  EXPECT_EQ(image.size(), QSize(2246, 1588));
}

// Whether the picture holds a pixel of the marked point's colour.
bool HasPointColour(const QImage &image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  const QRgb point = qRgb(200, 0, 0);
  for (int y = 0; y < rgb.height(); ++y) {
    const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
    if (std::find(line, line + rgb.width(), point) != line + rgb.width())
      return true;
  }
  return false;
}

// Every built-in series' chart is drawn as PNG too, each its own picture
// with the point marked, the inch catalogue under Colebrook–White among
// them; a series rated below the water's temperature is refused.
TEST_F(PipecalcChart, DrawsEverySeriesAsPng) {
  const auto catalogue = Dir / "catalogue.png";
  ASSERT_EQ(Pipecalc("chart --type PVC -o " + catalogue.string()).Status, 0);
  QImage previous(QString::fromStdString(catalogue.string()));
  for (const TPipeSeries &series : BuiltInSeries()) {
    SCOPED_TRACE(series.Name);
    const auto png = Dir / "series.png";
    const TOutput run = Pipecalc("chart --series '" + series.Name + "' --friction colebrook -o " +
                                 png.string() + " --q 0.5 --r 300");
    ASSERT_EQ(run.Status, 0) << run.Err;
    const QImage image(QString::fromStdString(png.string()));
    EXPECT_EQ(image.size(), QSize(2246, 1588));
    EXPECT_NE(image, previous);
    EXPECT_TRUE(HasPointColour(image));
    previous = image;
  }
  // In the laminar step the point is still marked, with no diameter.
  const auto laminar = Dir / "laminar.png";
  ASSERT_EQ(
      Pipecalc("chart --series 'PP-R S2.5' -o " + laminar.string() + " --q 0.05 --r 18").Status, 0);
  EXPECT_TRUE(HasPointColour(QImage(QString::fromStdString(laminar.string()))));
  const TOutput hot =
      Pipecalc("chart --series 'PVC-U PN16' --water hot -o " + (Dir / "hot.png").string());
  EXPECT_EQ(hot.Status, 2);
  EXPECT_NE(hot.Err.find("rated to 45 °C"), std::string::npos) << hot.Err;
  EXPECT_FALSE(std::filesystem::exists(Dir / "hot.png"));
}

// The picture needs no display: a platform named in the environment that
// cannot start does not matter, and Qt's chatter does not reach the user.
TEST_F(PipecalcChart, DrawsWithoutADisplay) {
  for (const char *platform : {"xcb", "wayland", "offscreen"}) {
    SCOPED_TRACE(platform);
    const auto svg = Dir / (std::string(platform) + ".svg");
    const TOutput run = Shell(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR "
                                          "QT_QPA_PLATFORM=") +
                              platform + " \"$PIPECALC\" chart -o " + svg.string());
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Err, "");
    EXPECT_TRUE(std::filesystem::is_regular_file(svg));
  }
}

// A point out of the range of the inputs is bounded as a single run bounds
// it, and said so; with --strict that is an input error.
TEST_F(PipecalcChart, NamesABoundedPoint) {
  const std::string chart = "chart -o " + (Dir / "x.svg").string() + " --q 20000 --r 500";
  const TOutput run = Pipecalc(chart);
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Err, "pipecalc: --q '20000' was corrected to '10000'\n");
  EXPECT_NE(ReadFile(Dir / "x.svg").find("Q 10000 l/s, R 500 Pa/m: d 1063 mm"), std::string::npos);
  std::filesystem::remove(Dir / "x.svg");
  const TOutput strict = Pipecalc(chart + " --strict");
  EXPECT_EQ(strict.Status, 1);
  EXPECT_EQ(strict.Err, "pipecalc: --strict: q '20000' would become '10000'\n");
  EXPECT_TRUE(std::filesystem::is_empty(Dir));
}

// A failed write says why and leaves the old chart as it was.
TEST_F(PipecalcChart, AFailedWriteKeepsTheOldFile) {
  for (const char *name : {"old.svg", "old.png"}) {
    SCOPED_TRACE(name);
    const auto file = Dir / name;
    std::ofstream(file) << "the old chart";
    // Writing past the file size limit fails with EFBIG: the drawer ignores SIGXFSZ.
    const TOutput run =
        Shell("ulimit -f 16; \"$PIPECALC\" chart -o " + file.string() + " --q 1 --r 500");
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "pipecalc: cannot write " + file.string() + ": File too large\n");
    EXPECT_EQ(ReadFile(file), "the old chart");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Dir), {}), 1);
    std::filesystem::remove(file);
  }
}

// Only a regular file, or a symbolic link to one, is replaced.
TEST_F(PipecalcChart, RefusesATargetThatIsNoRegularFile) {
  const auto fifo = Dir / "fifo.svg", linkToDevice = Dir / "null.svg", folder = Dir / "dir.svg";
  ASSERT_EQ(std::system(("mkfifo " + fifo.string()).c_str()), 0);
  std::filesystem::create_symlink("/dev/null", linkToDevice);
  std::filesystem::create_directory(folder);
  for (const std::filesystem::path &target : {fifo, linkToDevice, folder}) {
    SCOPED_TRACE(target);
    const TOutput run = Pipecalc("chart -o " + target.string());
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "pipecalc: cannot write " + target.string() +
                           ": it exists and is not a regular file\n");
  }
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  EXPECT_TRUE(std::filesystem::is_symlink(linkToDevice));

  const auto file = Dir / "chart.svg", link = Dir / "link.svg";
  std::ofstream(file) << "old";
  std::filesystem::create_symlink(file, link);
  EXPECT_EQ(Pipecalc("chart -o " + link.string()).Status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_NE(ReadFile(file).find("<svg"), std::string::npos);
}

TEST_F(PipecalcChart, LeavesNoFileBehindOnAnError) {
  const std::pair<std::string, std::string> cases[] = {
      {"chart --type PVC -o " + (Dir / "missing" / "x.svg").string(), "cannot write"},
      {"chart --type PVC -o " + (Dir / "x.txt").string(), "must end in .svg, .pdf or .png"},
      {"chart --type XYZ -o " + (Dir / "x.svg").string(), "unknown pipe type"},
      {"chart --type PVC -o " + (Dir / "x.svg").string() + " --q 1", "give both --q and --r"},
      {"chart --type PVC -o " + (Dir / "x.svg").string() + " --q x --r 1", "readable numbers"},
      {"chart --type PVC", "needs an output file"},
  };
  for (const auto &[arguments, error] : cases) {
    SCOPED_TRACE(arguments);
    const TOutput run = Pipecalc(arguments);
    EXPECT_NE(run.Status, 0);
    EXPECT_NE(run.Err.find(error), std::string::npos) << run.Err;
    EXPECT_TRUE(std::filesystem::is_empty(Dir));
  }
}

} // namespace
