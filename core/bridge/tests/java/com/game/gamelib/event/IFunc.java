package com.game.gamelib.event;

public interface IFunc {
    interface Zero<R> {
        R Invoke();
    }

    interface One<T, R> {
        R Invoke(T a);
    }

    interface Two<T1, T2, R> {
        R Invoke(T1 a, T2 b);
    }

    interface Three<T1, T2, T3, R> {
        R Invoke(T1 a, T2 b, T3 c);
    }
}
