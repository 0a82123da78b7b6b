-- Counts what the host forwards: frames, late frames and physics steps, with the time
-- each kind adds up to.

local FrameCounter = {}
FrameCounter.__index = FrameCounter

function FrameCounter.new()
  return setmetatable({ frames = 0, lateFrames = 0, fixedSteps = 0, time = 0, unscaledTime = 0, fixedTime = 0 },
    FrameCounter)
end

function FrameCounter:OnFrame(deltaTime, unscaledDeltaTime)
  self.frames = self.frames + 1
  self.time = self.time + deltaTime
  self.unscaledTime = self.unscaledTime + unscaledDeltaTime
end

function FrameCounter:OnLateFrame()
  self.lateFrames = self.lateFrames + 1
end

function FrameCounter:OnFixedStep(fixedDeltaTime)
  self.fixedSteps = self.fixedSteps + 1
  self.fixedTime = self.fixedTime + fixedDeltaTime
end

function FrameCounter:Snapshot()
  return {
    frames = self.frames,
    lateFrames = self.lateFrames,
    fixedSteps = self.fixedSteps,
    time = self.time,
  }
end

return FrameCounter
