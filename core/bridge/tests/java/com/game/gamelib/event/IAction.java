package com.game.gamelib.event;

public interface IAction {
    interface Zero {
        void Invoke();
    }

    interface One<T> {
        void Invoke(T a);
    }

    interface Two<T1, T2> {
        void Invoke(T1 a, T2 b);
    }

    interface Three<T1, T2, T3> {
        void Invoke(T1 a, T2 b, T3 c);
    }
}
