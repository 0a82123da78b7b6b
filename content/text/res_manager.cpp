/*
 * Finds the display text for a language-table id and suits the element's font to the language.
 * GetTazmerelStringById takes the current language and the table set from PlayerDataManger, then
 * picks the row's column through kColumns, with English for a language not listed. Arabic text is
 * shaped before it is returned. Setting the text is left to the caller; the element itself gets at
 * most a font and a style.
 */
#include "content/text/res_manager.h"

#include <algorithm>
#include <string_view>

#include "content/table/xlsx_data.h"
#include "content/text/arabic_shaping.h"
#include "core/data/player_data_manger.h"
#include "core/log/game_log.h"

namespace {

using Column = const std::string& (pb::t_QuarnwellLanguage::*)() const;

// column points to a getter of the row, so "German" leads to row->german(), and another language
// takes one more entry in kColumns.
struct LanguageColumn {
  std::string_view language;
  Column column;
};

// Language names are compared exactly; "Portuguese" reads the column spelled Portugunese.
constexpr LanguageColumn kColumns[] = {
    {"Chinese", &pb::t_QuarnwellLanguage::chinese},       {"English", &pb::t_QuarnwellLanguage::english},
    {"Thailand", &pb::t_QuarnwellLanguage::thailand},     {"Hindi", &pb::t_QuarnwellLanguage::hindi},
    {"Indonasia", &pb::t_QuarnwellLanguage::indonasia},   {"Portuguese", &pb::t_QuarnwellLanguage::portugunese},
    {"Russian", &pb::t_QuarnwellLanguage::russian},       {"Chinese_tw", &pb::t_QuarnwellLanguage::chinese_tw},
    {"Malay", &pb::t_QuarnwellLanguage::malay},           {"Vietnamese", &pb::t_QuarnwellLanguage::vietnamese},
    {"Spanish", &pb::t_QuarnwellLanguage::spanish},       {"German", &pb::t_QuarnwellLanguage::german},
    {"French", &pb::t_QuarnwellLanguage::french},         {"Japanese", &pb::t_QuarnwellLanguage::japanese},
    {"Korean", &pb::t_QuarnwellLanguage::korean},         {"Arabic", &pb::t_QuarnwellLanguage::arabic},
};

}  // namespace

const std::vector<std::string>& ResManager::UseArialFont() {
  static const std::vector<std::string> names = {"Chinese", "Chinese_tw", "Thailand", "Hindi",  "Russian",
                                                 "Vietnamese", "Portuguese", "Indonasia", "Malay", "Japanese"};
  return names;
}

std::string ResManager::GetTazmerelStringById(int id, engine::Text* mytext, int /*fontType*/) {
  std::string& language = PlayerDataManger::language;
  // language is a reference, so the default is stored in the shared player data and later readers
  // see it too.
  if (language.empty()) language = "English";

  XlsxData* table = PlayerDataManger::Instance()->XlsxData();
  const pb::t_QuarnwellLanguage* row = table ? table->GetTazmerelTableById(id) : nullptr;

  // Stays empty when there is no table or no such row; the font below is set all the same.
  std::string text;
  if (row) {
    auto found = std::find_if(std::begin(kColumns), std::end(kColumns),
                              [&](const LanguageColumn& c) { return c.language == language; });
    if (found == std::end(kColumns)) {
      Log::Info("没找到这个语言，默认使用英语");
      text = row->english();
    } else {
      text = (row->*(found->column))();
      if (language == "Arabic") text = content::ShapeArabicForDisplay(text);
    }
  }

  const std::vector<std::string>& arial = UseArialFont();
  // In a language outside the list, such as English or Korean, the element keeps the font it has.
  if (mytext && std::find(arial.begin(), arial.end(), language) != arial.end()) {
    mytext->SetFont(ArialFont);
    mytext->SetFontStyle(engine::FontStyle::Bold);
  }
  return text;
}

std::shared_ptr<const engine::LoadedResource> ResManager::LoadText(const std::string& path) {
  return engine::Resources::Load(path, engine::ResourceKind::Text);
}
