// An independent KCP implementation, used as a black box to check ours against.
//
//	kcp_peer echo                             sends every message back; standard input is a packet socket
//	kcp_peer bench ROUNDS MESSAGES BYTES      prints the seconds spent carrying messages between two engines
package main

import (
	"fmt"
	"os"
	"strconv"
	"time"

	kcp "github.com/xtaci/kcp-go"
)

const interval = 10 * time.Millisecond

func newEngine(output func(datagram []byte)) *kcp.KCP {
	engine := kcp.NewKCP(0, func(buffer []byte, size int) { output(buffer[:size]) })
	engine.NoDelay(1, int(interval/time.Millisecond), 2, 1)
	engine.WndSize(4096, 4096)
	engine.SetMtu(1199)
	return engine
}

func echo() {
	link := os.Stdin
	datagrams := make(chan []byte, 1<<16)
	go func() {
		for {
			buffer := make([]byte, 2048)
			size, err := link.Read(buffer)
			if err != nil {
				os.Exit(0)
			}
			datagrams <- buffer[:size]
		}
	}()

	engine := newEngine(func(datagram []byte) { link.Write(datagram) })
	message := make([]byte, 1<<20)
	ticks := time.Tick(interval / 2)
	for {
		select {
		case datagram := <-datagrams:
			if result := engine.Input(datagram, true, false); result != 0 {
				fmt.Fprintln(os.Stderr, "kcp_peer: refused a datagram:", result)
				os.Exit(1)
			}
		case <-ticks:
			for size := engine.Recv(message); size >= 0; size = engine.Recv(message) {
				engine.Send(message[:size])
			}
			engine.Update()
		}
	}
}

// The engine flushes by the real clock, so each round waits for the next interval, and the wait is not counted.
func bench(rounds, messages, bytes int) {
	var sender, receiver *kcp.KCP
	sender = newEngine(func(datagram []byte) { receiver.Input(datagram, true, false) })
	receiver = newEngine(func(datagram []byte) { sender.Input(datagram, true, false) })
	message := make([]byte, bytes)

	var busy time.Duration
	for round, received := 0, 0; received < rounds*messages; round++ {
		time.Sleep(interval + time.Millisecond)
		start := time.Now()
		for i := 0; round < rounds && i < messages; i++ {
			sender.Send(message)
		}
		sender.Update()
		for receiver.Recv(message) == bytes {
			received++
		}
		receiver.Update()
		busy += time.Since(start)
	}
	fmt.Println(busy.Seconds())
}

func main() {
	if os.Args[1] == "echo" {
		echo()
	}
	number := func(index int) int {
		value, _ := strconv.Atoi(os.Args[index])
		return value
	}
	bench(number(2), number(3), number(4))
}
