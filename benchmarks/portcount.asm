; A countdown that writes port B for the window's speed against simrun: port B's pins are all outputs, three
; nested loops write the count to the latch and set a bit of it, about 100 million cycles, then SLEEP
; (KivoSim's caption then says "Asleep").
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        c1, c2, c3
        endc
        org     0
        bsf     STATUS,RP0
        clrf    TRISB
        bcf     STATUS,RP0
        clrf    c3
        clrf    c2
        clrf    c1
count   movf    c1,w
        movwf   PORTB
        bsf     PORTB,7
        decfsz  c1,f
        goto    count
        decfsz  c2,f
        goto    count
        decfsz  c3,f
        goto    count
        sleep
finish  goto    finish
        end
