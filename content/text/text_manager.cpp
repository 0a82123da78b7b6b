#include "content/text/text_manager.h"

CTextManager::~CTextManager() = default;
