-- The entry module of the game's scripts. The host requires it when it builds the
-- environment, then calls GameMain.Startup(); the globals Update, LateUpdate and
-- FixedUpdate receive the frame callbacks. The game itself does not depend on any of it:
-- the scripts keep a small record of the run and report it through the host's log.

local json = require("rapidjson")
local log = require("log")
local FrameCounter = require("game.FrameCounter")

GameMain = GameMain or {}

GameMain.counter = FrameCounter.new()
GameMain.levelsLoaded = 0
GameMain.started = false

function GameMain.Startup()
  GameMain.started = true
  log.info("GameMain.Startup " .. json.encode({
    entry = "GameMain",
    jit = jit and jit.version or "none",
  }))
end

function GameMain.OnLevelWasLoaded()
  GameMain.levelsLoaded = GameMain.levelsLoaded + 1
  log.info("GameMain.OnLevelWasLoaded " .. GameMain.levelsLoaded)
end

function GameMain.OnApplicationQuit()
  local record = GameMain.counter:Snapshot()
  record.levelsLoaded = GameMain.levelsLoaded
  log.info("GameMain.OnApplicationQuit " .. json.encode(record))
end

function Update(deltaTime, unscaledDeltaTime)
  GameMain.counter:OnFrame(deltaTime, unscaledDeltaTime)
end

function LateUpdate()
  GameMain.counter:OnLateFrame()
end

function FixedUpdate(fixedDeltaTime)
  GameMain.counter:OnFixedStep(fixedDeltaTime)
end

return GameMain
