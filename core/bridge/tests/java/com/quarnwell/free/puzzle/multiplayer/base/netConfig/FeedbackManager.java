package com.quarnwell.free.puzzle.multiplayer.base.netConfig;

public final class FeedbackManager {
    private FeedbackManager() {}

    public interface FeedbackListener {
        void onResult(boolean isSuccess);
    }
}
