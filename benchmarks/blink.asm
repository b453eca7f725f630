; A blink for KivoBench's speed figures: port B counts up once a millisecond (1000 cycles of 1 us), so its pins
; change rarely and RB7 blinks about four times a second; it runs until stopped.
        list    p=16f84
        #include <p16f84.inc>
        __config _WDT_OFF & _XT_OSC & _PWRTE_OFF & _CP_OFF
        cblock  0x0C
        count
        endc
        org     0
        bsf     STATUS,RP0
        clrf    TRISB
        bcf     STATUS,RP0
        clrf    PORTB
tick    incf    PORTB,f
        movlw   d'249'
        movwf   count
wait    nop
        decfsz  count,f
        goto    wait
        goto    tick
        end
