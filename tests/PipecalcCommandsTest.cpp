// The table and chart commands of pipecalc, run end to end.

#include <gtest/gtest.h>

#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <rapidjson/document.h>
#include <sstream>
#include <string>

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
      {"table --q 1 --max-v fast", "--max-v is not a number"},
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

TEST_F(PipecalcChart, LeavesNoFileBehindOnAnError) {
  const std::pair<std::string, std::string> cases[] = {
      {"chart --type PVC -o " + (Dir / "missing" / "x.svg").string(), "cannot write"},
      {"chart --type PVC -o " + (Dir / "x.pdf").string(), "must end in .svg or .png"},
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
